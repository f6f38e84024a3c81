#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

/// Signs the player in or out, and has the host switch between the device's game and the account's.
class SocialButton : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnEnable() override;
    void OnStart() override;
    void UpdateInfo();
    void OnClick();
    void OnSignInResult(bool signedIn);

    Ref<Button> _connectButton;
    Ref<Label> _socialConnectedText, _userLabelText;
};

} // namespace mt
