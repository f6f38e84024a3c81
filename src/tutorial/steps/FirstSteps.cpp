/*
 * Runs the first steps of the tutorial: looking round, walking, going to a chest and opening it.
 * The first two add up stick or swipe deflection over time and advance past a threshold; the other
 * two go by the distance to the chest and by the inventory screen. In each, Enter strips down the
 * HUD and starts the mentor's lines, and Execute polls for the goal.
 */
#include "actors/input/CustomAxis.h"
#include "actors/interactions/AbstractInteraction.h"
#include "hud/HUDView.h"
#include "screens/inventory/InventoryView.h"
#include "tutorial/steps/Step.h"
#include "tutorial/steps/Steps.h"

namespace mt {
namespace {

constexpr int TutorialJoystick = 2;

// Absolute values keep opposite directions from cancelling out: 0.3 and -0.4 give 0.7.
float Deflection(std::string_view axis, std::string_view otherAxis) {
    return std::abs(CustomAxis::ValueOf(axis)) + std::abs(CustomAxis::ValueOf(otherAxis));
}

class EyeControl : public Step {
public:
    EyeControl() : Step(TutorialStep::EyeControl) {}

private:
    static constexpr float _neededSumOfMovement = 0.635f;

    void Enter() override {
        WithholdAllBut();
        Buttons().DisableButton("Interaction");
        Buttons().SetActiveOfButton("Joystick", false);
        _hole = SimpleUI::GetOrCreate<HUDView>().TutorEyeHole;
        _hole->SetActive(true);
        _entity->GetGestureManager().CreateGesture(GestureType::Swipe, *_hole);
        DialogOpen("look_intro");
    }

    void Execute() override {
        // Deflection is weighted by frame time, so the total does not depend on the frame rate: a
        // steady 1.27 passes the threshold after about half a second.
        if ((_tempSumOfMovement += Deflection("Mouse X", "Mouse Y") * Time::Delta()) > _neededSumOfMovement) Advance();
    }

    void Leave() override {
        if (_hole) _hole->SetActive(false);
    }

    Ref<Node> _hole;
    float _tempSumOfMovement = 0;
};

class MoveControl : public Step {
public:
    MoveControl() : Step(TutorialStep::MoveControl) {}

private:
    static constexpr float _changeTargetTime = 1;

    void Enter() override {
        WithholdAllBut();
        Buttons().DisableButton("Interaction");
        SetJoystickType(TutorialJoystick);
        _hole = SimpleUI::GetOrCreate<HUDView>().TutorMoveHole;
        _hole->SetActive(true);
        Brief({"move_intro"});
    }

    void Execute() override {
        const float pace = Deflection("Vertical", "Horizontal");
        // Standing still adds nothing. A steady pace of 0.5 takes about two seconds, in one go or
        // in several.
        if ((_changeTargetTempTime += pace * Time::Delta()) > _changeTargetTime) return Advance();
        GestureManager& gestures = _entity->GetGestureManager();
        // The gesture hint goes while the player really moves and returns when the pace drops to
        // 0.2 or less. The check for one on the scene keeps it from being made anew in each frame.
        if (pace > 0.2f)
            gestures.DeleteGesture();
        else if (!gestures.IsGestureOnScene())
            gestures.CreateGesture(GestureType::Move, *_hole);
    }

    void Leave() override {
        if (_hole) _hole->SetActive(false);
    }

    Ref<Node> _hole;
    float _changeTargetTempTime = 0;
};

class MoveControlToChest : public Step {
public:
    MoveControlToChest() : Step(TutorialStep::MoveControlToChest) {}

private:
    void Enter() override {
        WithholdAllBut();
        Buttons().DisableButton("Interaction");
        SetJoystickType(TutorialJoystick);
        Node& chest = Target("StartChest");
        Targets().CreateTarget(chest.Position() + Axis::Up * 2.0f);
        GlanceAt(chest, true);
        ShowWay({chest.Position()});
        Brief({"look_after"});
    }

    void Execute() override {
        if (DistanceTo(Target("StartChest")) < 3.5f) Advance();
    }
};

class OpenContainer : public Step {
public:
    OpenContainer() : Step(TutorialStep::OpenContainer) {}

private:
    void Enter() override {
        WithholdAllBut();
        LockWalking();
        Brief({"chest_intro"});
    }

    void Execute() override {
        // Whatever is selected: the button does no more than it would without the step.
        OfferInteraction(static_cast<bool>(*AbstractInteraction::CurrentSelected), 0.67f);
        // The step before this one advances below 3.5, and this one goes back only above 4. The
        // gap keeps a player at the edge, say at 3.7, from being thrown to and fro between the
        // two.
        if (DistanceTo(Target("StartChest")) > 4)
            GoBack();
        else if (IsOpen<InventoryView>())
            Advance();
    }
};

} // namespace

void RegisterFirstSteps(TutorialManager& tutorial) {
    tutorial.FSM.RegisterState<EyeControl>();
    tutorial.FSM.RegisterState<MoveControl>();
    tutorial.FSM.RegisterState<MoveControlToChest>();
    tutorial.FSM.RegisterState<OpenContainer>();
    // TakeAllStep has no id of its own, as the looting of the pirate builds on it too, so the id
    // is given here.
    tutorial.FSM.RegisterState<TakeAllStep>(TutorialStep::GetItemsFromContainer);
}

} // namespace mt
