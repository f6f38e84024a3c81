#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "kit/RedrawOnChange.h"
#include "services/settings/SettingsController.h"

namespace mt {

/// Ties a slider to a setting's pending value.
class SettingsElement : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Slider> _slider;
    SettingsType _type = SettingsType::Sensetivity;
};

/// Switches components off below their quality levels.
class SettingsLimiter : public Component {
public:
    struct SettingObj {
        void Declare(Fields& fields);

        Ref<mt::Component> Component;
        int SettingsLevel = 0;
    };

    void Declare(Fields& fields) override { fields.Required(MT_FIELD(counter)); }

private:
    /// Also catches up on changes made while it was off, as in a pooled effect.
    void OnCreate() override;
    void Limit();

    std::vector<SettingObj> counter;
    RedrawOnChange _redraw;
};

/// Makes the nearest button above it apply the settings.
class SettingsApply : public Component {
    void OnStart() override;
};

/// Ties the text input of its node to the player's name.
class ChangeName : public Component {
    void OnCreate() override;
    void ShowName();

    RedrawOnChange _redraw;
};

} // namespace mt
