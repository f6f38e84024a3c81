#include "screens/settings/SettingsControls.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "rules/player/PlayerStatsModule.h"
#include "ui/Click.h"

namespace mt {

void SettingsElement::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_slider));
    fields.Required(MT_FIELD(_type));
}

void SettingsElement::OnStart() {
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

void SettingsLimiter::OnEnable() {
    SettingsController::onSettingsUpdated->Add(this, &SettingsLimiter::Limit);
    Limit();
}

void SettingsLimiter::Limit() {
    const float quality = SettingsController::GetSettingsByType(SettingsType::GlobalSettings);
    for (const auto& [component, level] : counter)
        if (component) component->SetEnabled(quality >= static_cast<float>(level));
}

void SettingsApply::OnStart() { Owner().GetInParents<Button>()->onClick.Set(this, SettingsController::ApplySettings); }

void ChangeName::OnEnable() {
    Owner().Require<TextInput>().onChanged.Set(
        this, [](const std::string& name) { Rules<PlayerStatsModule>().ChangeName(name); });
    Events().SubscribeTo<PlayerStatsNameChangedEvent>(this, &ChangeName::ShowName);
    ShowName();
}

void ChangeName::OnDisable() { Events().UnSubscribeTo<PlayerStatsNameChangedEvent>(this, &ChangeName::ShowName); }

void ChangeName::ShowName() { Owner().Require<TextInput>().SetText(Rules<PlayerStatsModule>().GetName()); }

} // namespace mt
