/*
 * Draws the player's state: health, the flash on a change of health, experience, thirst and
 * hunger, and worn equipment. Events bring the new values from the rules modules, and `OnFrame` or
 * a tween then moves the picture towards them, so the widgets keep the last value as a target or
 * to tell a change. The health and impact indicators also read the health in `OnEnable`, so that
 * they start from the present state without animating.
 */
#include "hud/StatusWidgets.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/FadeOutText.h"
#include "rules/items/EquipmentModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

/// 1 for an empty slot.
float DurabilityLeft(EquipType type) {
    const SharedStack slot = Rules<EquipmentModule>().GetEquip(type);
    // Null for an item without durability as well as for an empty slot, and both count as unworn.
    // A piece with 30 of 120 left gives 0.25.
    const auto* piece = slot->As<IDurabityble>();
    return piece ? static_cast<float>(slot->Durability()) / static_cast<float>(piece->GetDurability()) : 1;
}

} // namespace

void HealthIndicator::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_healthImage));
    fields.Required(MT_FIELD(_healImage));
    fields.Required(MT_FIELD(_damageImage));
    fields.Required(MT_FIELD(_healthLabel));
    fields.Required(MT_FIELD(_healthCounterObj));
}

void HealthIndicator::OnCreate() {
    _redraw.Watch(this, &HealthIndicator::OnHealthChanged).On<PlayerStatsHealthChangedEvent>().On<LevelUpEvent>();
}

// Puts the three bars straight at the present health. It also sets the target, so that a change
// made before this is not announced as a fresh gain or loss.
void HealthIndicator::OnEnable() {
    _healthTarget = Rules<PlayerStatsModule>().GetHealth();
    _healthLabel->SetText(std::to_string(static_cast<int>(_healthTarget)));
    for (const auto& bar : {_healthImage, _healImage, _damageImage})
        bar->fillAmount = _healthTarget / PlayerStats::Full;
}

// Starts the animation that `OnFrame` carries on. The heal bar jumps to the new health at once,
// the main bar eases after it, and the damage bar waits. On a drop from 80 to 60 the damage bar
// stays at 80 for a quarter of a second, which shows what was lost.
void HealthIndicator::OnHealthChanged() {
    const float health = Rules<PlayerStatsModule>().GetHealth();
    const float change = health - std::exchange(_healthTarget, health);
    // The events can come without a change of health, and such a call must neither restart the
    // wait nor show a number.
    if (change == 0) return;
    _healthLabel->SetText(std::to_string(static_cast<int>(health)));
    _healImage->fillAmount = health / PlayerStats::Full;
    _startTransitionTimer = 0;
    // A loss brings its own minus sign, so only a gain needs one written. The cast drops the
    // fraction: -7.5 shows as -7.
    const char* format = change > 0 ? "<color=#22E7A2>+{0}" : "<color=#FEAE4E>{0}";
    // The main bar has not moved yet, so its fill here is still the one from before the change.
    FadeOutText::ShowOnBar(*_healthImage, _healthCounterObj, _healthImage->fillAmount,
                           Format(format, static_cast<int>(change)));
}

void HealthIndicator::OnFrame() {
    const auto ease = [this](Image& bar) {
        bar.fillAmount = Lerp(bar.fillAmount, _healthTarget / PlayerStats::Full, Time::Delta() * 5);
    };
    // Another change sets the timer back to 0, so the damage bar holds still through a quick run
    // of hits.
    if (_startTransitionTimer > 0.25f) ease(*_damageImage);
    ease(*_healthImage);
    _startTransitionTimer += Time::Delta();
}

void ImpactIndicator::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_bloodImage));
    fields.Optional(MT_FIELD(_clearColor));
    fields.Optional(MT_FIELD(_impactColor));
    fields.Optional(MT_FIELD(_clearSpeed));
}

void ImpactIndicator::OnCreate() {
    _redraw.Watch(this, &ImpactIndicator::OnHealthChanged).On<PlayerStatsHealthChangedEvent>();
}

void ImpactIndicator::OnEnable() {
    _oldHealth = Rules<PlayerStatsModule>().GetHealth();
    _bloodImage->color = _clearColor;
}

void ImpactIndicator::OnFrame() {
    // Fades back by a share of the remaining difference in each frame, so a new flash simply
    // starts the fade again from the impact colour.
    _bloodImage->color = Lerp(_bloodImage->color, _clearColor, Time::Delta() * _clearSpeed);
}

void ImpactIndicator::OnHealthChanged() {
    const float health = Rules<PlayerStatsModule>().GetHealth();
    // The exchange stores the new health in every call, so the next event is compared with this
    // one. An event that leaves the health as it was does not flash.
    if (health != std::exchange(_oldHealth, health)) _bloodImage->color = _impactColor;
}

void XPIndicator::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_text));
    fields.Required(MT_FIELD(_mainFiller));
    fields.Required(MT_FIELD(_secondFiller));
    fields.Required(MT_FIELD(_infoText));
}

void XPIndicator::OnCreate() {
    _redraw.Watch(this, &XPIndicator::Redraw).On<XPUpdateEvent>();
    // The level's text is watched apart from the bar, so that a level-up refreshes it without
    // starting the bar or the gain text again.
    _showLevel.Watch(this, &XPIndicator::ShowLevel).On<XPUpdateEvent>().On<LevelUpEvent>();
}

void XPIndicator::ShowLevel() { _text->SetText(Localize("hud_level_format", Rules<ExperienceModule>().GetLvl())); }

void XPIndicator::Redraw() {
    const auto& experience = Rules<ExperienceModule>();
    _level = experience.GetLvl();
    // At the highest level the bar is simply full, and the gain text is left alone.
    if (experience.IsMaxLvl()) return FillTo(1);

    const float xp = experience.GetXP();
    // Both bounds are on the same scale as the player's XP. With a level that starts at 100 and a
    // next one at 300, 150 XP fills a quarter.
    FillTo(InverseLerp(static_cast<float>(experience.XpForLevel(_level)), static_cast<float>(experience.ExpToNextLvl()),
                       xp));
    // The exchange makes this XP the base for the next gain. From 100 to 150 the text reads "+
    // 50"; without a gain it is emptied.
    const float gain = xp - std::exchange(_oldXP, xp);
    _infoText->SetText(gain > 0 ? fmt::format("+ {}", gain) : "");
    // A fade still running from the last gain would go on writing the same alpha, so it is stopped
    // before the new one starts.
    Cancel(_changeColorInfo);
    _changeColorInfo = Animate(1.0f, 0.0f, 2, [this](float alpha) { _infoText->GetRect().alpha = alpha; });
}

// Stops the running fill and starts from where the bars stand now, so gains in quick succession do
// not make them jump.
void XPIndicator::FillTo(float share) {
    Cancel(_filling);
    _filling =
        Tween::Run(this, 1, [this, share, main = _mainFiller->fillAmount, second = _secondFiller->fillAmount](float t) {
            _mainFiller->fillAmount = Lerp(main, share, t);
            // The factor reaches 1 at a fifth of the run, so the second filler arrives first and
            // the main one catches up. This rests on `Lerp` holding its factor at 1 from there on.
            _secondFiller->fillAmount = Lerp(second, share, 5 * t);
        });
}

void DehydratedAndHungerChecker::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_dehydrated));
    fields.Required(MT_FIELD(_starved));
    fields.Optional(MT_FIELD(PingPong));
    fields.Optional(MT_FIELD(OneParam));
    fields.Optional(MT_FIELD(SecondParam));
    fields.Optional(MT_FIELD(ThirdParam));
}

void DehydratedAndHungerChecker::OnCreate() {
    _redraw.Watch(this, &DehydratedAndHungerChecker::Redraw).On<PlayerStatsNeedsChangedEvent>();
}

void DehydratedAndHungerChecker::Redraw() {
    _thirst = Rules<PlayerStatsModule>().GetThirst();
    _hunger = Rules<PlayerStatsModule>().GetHunger();
    // Applies the new values at once instead of waiting for the next frame.
    OnFrame();
}

void DehydratedAndHungerChecker::OnFrame() {
    Warn(*_dehydrated, _thirst);
    Warn(*_starved, _hunger);
}

void DehydratedAndHungerChecker::Warn(Rect& warning, float value) const {
    // The `PingPong` field forces both the showing and the blinking, whatever the value.
    warning.Owner().SetActive(value <= WarningLevel || PingPong);
    // The field hides the function of the same name, hence the `mt::`. The blink sweeps between
    // `ThirdParam` and `ThirdParam` + `SecondParam`: with 2, 0.5 and 0.5 for the three parameters,
    // alpha runs from 0.5 to 1 in a quarter of a second and back again.
    const float blink = mt::PingPong(static_cast<float>(Time::Now()) * OneParam, SecondParam) + ThirdParam;
    // A need that is low but not yet at 0 shows a steady warning. At exactly 0 it blinks.
    warning.alpha = value == 0 || PingPong ? blink : 1;
}

void BodyStatusShower::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_imagesContainer));
    fields.Required(MT_FIELD(_head));
    fields.Required(MT_FIELD(_body));
    fields.Required(MT_FIELD(_pants));
    fields.Required(MT_FIELD(_boots));
    fields.Required(MT_FIELD(_weapon));
}

void BodyStatusShower::OnCreate() {
    // Armour wears, or is put on and off, with its own event.
    _redraw.Watch(this, &BodyStatusShower::Redraw)
        .On<ArmorChangeEvent>()
        .On<WeaponChangeEvent>()
        .On<WeaponWornEvent>()
        .On<EquipmentStatsChangedEvent>();
}

void BodyStatusShower::Redraw() {
    constexpr Color Yellow{0.99609375f, 0.66015625f, 0.09375f};
    constexpr Color Red{0.87890625f, 0.1953125f, 0.1015625f};
    bool anyWorn = false;
    const auto paint = [&](Image& piece, float left) {
        // Above 0.5 a piece is white, from 0.25 to 0.5 yellow, and below that red. The next line
        // uses the same 0.5, so the figure appears exactly when some piece is coloured; change the
        // two together.
        piece.color = left > 0.5f ? Color::White : left >= 0.25f ? Yellow : Red;
        anyWorn |= left <= 0.5f;
    };
    paint(*_head, DurabilityLeft(EquipType::helm));
    paint(*_body, DurabilityLeft(EquipType::shirt));
    paint(*_pants, DurabilityLeft(EquipType::pants));
    paint(*_boots, DurabilityLeft(EquipType::boots));
    paint(*_weapon, Rules<EquipmentModule>().GetMainWeaponDurabilityNormalized());
    // One worn piece brings up the whole figure, with the sound pieces in white. Empty slots count
    // as 1 and do not bring it up.
    _imagesContainer->SetActive(anyWorn);
}

} // namespace mt
