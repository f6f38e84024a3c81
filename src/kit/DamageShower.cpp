/*
 * Shows a creature's name and health for a few seconds after the latest report. The static calls
 * only store targets and times in the scene's instance, and `OnFrame` then moves the bars and
 * decides whether the panel is visible. The front bar follows health at once, while the one behind
 * it lags to show what a hit took.
 */
#include "kit/DamageShower.h"

#include "engine/base/Text.h"
#include "engine/ui/Ui.h"
#include "kit/FadeOutText.h"

namespace mt {

void DamageShower::Notify(std::string_view name, float currentHP, float maxHP, float damage, EnemyType typeOfEnemy) {
    if (!HasInstance()) return;
    DamageShower& shower = *Instance();
    ShowPanel(name, Clamp01(currentHP / maxHP), typeOfEnemy);
    shower._lastDamageTime = Time::Now();
    // The back bar jumps to the health before the hit. With 60 of 100 left after 25 damage it
    // starts at 0.85, while the front bar eases to 0.6.
    shower._backgroundEnemyHealth->fillAmount = Clamp01((currentHP + damage) / maxHP);
    // A hit without damage still refreshes the panel but floats no number. Fractions are cut off,
    // so 12.7 reads "-12".
    if (damage > 0)
        FadeOutText::ShowOnBar(*shower._enemyHealth, shower._fadeOutObject, shower._targetNormalizedHp,
                               Format("<color=#FEAE4E>-{0}", static_cast<int>(damage)));
}

void DamageShower::ShowPanel(std::string_view name, float normalizedHp, EnemyType typeOfEnemy) {
    constexpr Color Red{0.6171875f, 0.04296875f, 0.05859375f};
    constexpr Color Yellow{0.76171875f, 0.55859375f, 0.0703125f};
    if (!HasInstance()) return;
    DamageShower& shower = *Instance();
    shower._enemyName->SetText(name);
    shower._enemyHealth->color = typeOfEnemy == EnemyType::Aggressive ? Red : Yellow;
    shower._targetNormalizedHp = normalizedHp;
    shower._lastReportTime = Time::Now();
}

void DamageShower::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_secondsToShow));
    fields.Required(MT_FIELD(_container));
    fields.Required(MT_FIELD(_enemyName));
    fields.Required(MT_FIELD(_enemyHealth));
    fields.Required(MT_FIELD(_backgroundEnemyHealth));
    fields.Required(MT_FIELD(_fadeOutObject));
}

void DamageShower::OnAwake() { _container->SetActive(false); }

void DamageShower::OnFrame() {
    const bool shows = Time::Now() - _lastReportTime <= _secondsToShow && _targetNormalizedHp > 0;
    _container->SetActive(shows);
    if (!shows) {
        // Numbers still fading are switched off with the panel, which returns them to the pool
        // that `ShowOnBar` searches.
        for (const Ref<Node>& number : _enemyHealth->Owner().Children()) number->SetActive(false);
        return;
    }
    const auto ease = [this](Image& bar) {
        // Covers a share of the remaining gap each frame. At 0.02 s that is a tenth, so 0.85 moves
        // to 0.825 on its way to 0.6.
        bar.fillAmount = Lerp(bar.fillAmount, _targetNormalizedHp, Time::Delta() * 5);
    };
    ease(*_enemyHealth);
    if (Time::Now() - _lastDamageTime > 0.5) ease(*_backgroundEnemyHealth);
}

} // namespace mt
