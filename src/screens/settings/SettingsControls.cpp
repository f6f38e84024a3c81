/*
 * Small components that tie controls to settings and to the player's name. A slider writes its
 * setting through SettingsController, the apply button commits the settings, and the controller's
 * update signal makes each limiter compare quality with its levels again.
 */
#include "screens/settings/SettingsControls.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Click.h"
#include "rules/player/PlayerStatsModule.h"

namespace mt {

void SettingsElement::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_slider));
    fields.Required(MT_FIELD(_type));
}

void SettingsElement::OnStart() {
    // Set quietly so that showing the stored value doesn't count as a change made by the player.
    _slider->SetValueQuietly(SettingsController::GetSettingsByType(_type));
    _slider->onChanged.Set(this, [this](float value) {
        SettingsController::SetSettingsByType(_type, value);
        PlayClick();
    });
}

void SettingsLimiter::SettingObj::Declare(Fields& fields) {
    fields.Required(MT_FIELD(Component));
    fields.Required(MT_FIELD(SettingsLevel));
}

void SettingsLimiter::OnCreate() {
    _redraw.Watch(this, &SettingsLimiter::Limit).On(SettingsController::onSettingsUpdated);
}

void SettingsLimiter::Limit() {
    const float quality = SettingsController::GetSettingsByType(SettingsType::GlobalSettings);
    // A level is the lowest quality at which its component stays on: at quality 2, levels 0 to 2
    // are enabled and 3 is disabled. It works both ways, so raising the quality switches
    // components back on. Empty references are skipped.
    for (const auto& [component, level] : counter)
        if (component) component->SetEnabled(quality >= static_cast<float>(level));
}

void SettingsApply::OnStart() { Owner().GetInParents<Button>()->onClick.Set(this, SettingsController::ApplySettings); }

void ChangeName::OnCreate() {
    Owner().Require<TextInput>().onChanged.Set(
        this, [](const std::string& name) { Rules<PlayerStatsModule>().ChangeName(name); });
    // The module announces a changed name with this event, so the field also follows changes made
    // elsewhere.
    _redraw.Watch(this, &ChangeName::ShowName).On<PlayerStatsNameChangedEvent>();
}

void ChangeName::ShowName() {
    // The name that a new game starts with is kept as it is stored, and shown in the player's language.
    const std::string& name = Rules<PlayerStatsModule>().GetName();
    Owner().Require<TextInput>().SetText(name == PlayerStats{}.Name ? Localize("default_player_name") : name);
}

} // namespace mt
