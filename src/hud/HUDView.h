#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

class AimingIndicators;
struct SomethingBrokenEvent;

/// All that lies over an island while it is played: the controls, the player's state and the mini map.
class HUDView : public Component {
public:
    /// Queues a small notice. The caller localizes the text.

    void Declare(Fields& fields) override;

    Ref<mt::AimingIndicators> AimingIndicators;
    Ref<Node> Touchpad;
    Ref<Node> Joystick;
    Ref<Node> MainActionButtonsContainer;
    Ref<Node> ActionButton;
    Ref<Node> InteractionButton;
    /// The tutorial switches these on to show where to walk and where to look.
    Ref<Node> TutorMoveHole;
    Ref<Node> TutorEyeHole;

private:
    void OnCreate() override;
    void OnSomethingBroken(const SomethingBrokenEvent& event);
    void OnLevelUp();
};

/// Shows the HUD in a scene that is not reached through the loading scene.
class LevelUiInitializer : public Component {
private:
    void OnStart() override;
};

} // namespace mt
