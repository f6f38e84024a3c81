/*
 * Keeps the figures of the inventory screen in step with the rules. The three larger views watch
 * events and, on each, read all their values again. Two of them hand the values to StatView, which
 * remembers the last one and flashes when it differs.
 */
#include "screens/inventory/StatViews.h"

#include "engine/base/Text.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/RaftColors.h"
#include "rules/items/EquipmentModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"

namespace mt {

void StatView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_text));
    fields.Optional(MT_FIELD(_icon));
    fields.Optional(MT_FIELD(ScaleValue));
    fields.Optional(MT_FIELD(TimeToScale));
    fields.Optional(MT_FIELD(TimeToReturnScale));
}

// The first value does not flash, as there is nothing to compare it with. The comparison uses the
// value and not the text: a fall from 49.8 to 49.2 flashes red although the whole-number overload
// writes 49 both times.
void StatView::Show(float value, std::string_view text) {
    if (_last && value != *_last) Flash(value > *_last ? RaftColors::Green : RaftColors::Red);
    _last = value;
    _text->SetText(text);
}

// The running flash is cancelled so that two animations do not fight over one scale. The way back
// is stored in _flash too, so it can be cancelled as well. With the default times the figure
// swells to 1.3 in 0.3 seconds, shrinks for another 0.3 and then turns white.
void StatView::Flash(Color color) {
    Paint(color);
    Cancel(_flash);
    const auto swell = [this](float scale) { (_icon ? _icon->Owner() : _text->Owner()).SetLocalScale(scale); };
    _flash = Animate(1.0f, ScaleValue, TimeToScale, swell).Then([this, swell] {
        _flash = Animate(ScaleValue, 1.0f, TimeToReturnScale, swell).Then([this] { Paint(RaftColors::White); });
    });
}

void StatView::Paint(Color color) {
    _text->color = color;
    if (_icon) _icon->color = color;
}

void EquipStatsView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_attack));
    fields.Required(MT_FIELD(_armor));
    fields.Required(MT_FIELD(_speed));
    fields.Required(MT_FIELD(_attackSpeed));
}

void EquipStatsView::OnCreate() { _redraw.Watch(this, &EquipStatsView::Redraw).On<EquipmentStatsChangedEvent>(); }

void EquipStatsView::Redraw() {
    const auto& equipment = Rules<EquipmentModule>();
    _attack->Show(equipment.GetAttackStat());
    _armor->Show(static_cast<float>(equipment.GetArmorStat()));
    // The stat is added to a base that exists only for display: a stat of 5 shows as 65, and 0 as
    // 60.
    _speed->Show(static_cast<float>(_defaultUISpeed + equipment.GetPlayerSpeedStat()));
    _attackSpeed->Show(equipment.GetAttackSpeedStat(), FixedPoint(equipment.GetAttackSpeedStat(), 1));
}

void ThirstAndHungerView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_thirst));
    fields.Required(MT_FIELD(_hunger));
}

void ThirstAndHungerView::OnCreate() {
    _redraw.Watch(this, &ThirstAndHungerView::Redraw).On<PlayerStatsNeedsChangedEvent>();
}

void ThirstAndHungerView::Redraw() {
    _thirst->Show(Rules<PlayerStatsModule>().GetThirst());
    _hunger->Show(Rules<PlayerStatsModule>().GetHunger());
}

void LevelAndNameView::Declare(Fields& fields) { fields.Required(MT_FIELD(_levelText)); }

void LevelAndNameView::OnCreate() { _redraw.Watch(this, &LevelAndNameView::Redraw).On<LevelUpEvent>(); }

// Goes straight to a label, so a new level does not flash.
void LevelAndNameView::Redraw() { _levelText->SetText(std::to_string(Rules<ExperienceModule>().GetLvl())); }

} // namespace mt
