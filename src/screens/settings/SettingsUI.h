#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

/// The settings window. Changes take effect when it closes, except for sound and language, which do at once.
class SettingsUI : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnLateFrame() override;
    void ChangeQuality(int step);
    void ShowQuality();
    void Close();

    Ref<Button> _graphicBetter, _graphicLower;
    Ref<Label> _graphicsTitle;
    Ref<Button> _rulesButton, _supportButton, _agreementButton, _blogButton, _resetProgress, _exitButton, _background;
    Ref<Toggle> _soundToggle, _musicToggle, _60FpsLockToggle;
    Ref<DropDown> _languageDropDown;
    std::vector<std::string> _languages;
};

} // namespace mt
