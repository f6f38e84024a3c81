#pragma once

#include "kit/SimpleUI.h"
#include "tutorial/TutorialManager.h"

namespace mt {

/// What the tutorial's steps share. Whatever a step sets up through this class is undone when it is left.
class Step : public FSMState<TutorialManager, TutorialStep>, public Tracked {
public:
    explicit Step(TutorialStep id) : _id(id) {}

    TutorialStep StateID() const final { return _id; }
    void Exit() final;

protected:
    /// For what the step has set up by itself.
    virtual void Leave() {}
    /// The step's instruction has come up, or has been tapped away.
    virtual void OnDialogOpen() {}
    virtual void OnDialogClosed() {}

    void Advance() { _entity->ChangeStep(static_cast<TutorialStep>(static_cast<int>(_id) + 1)); }
    void GoBack() { _entity->ChangeStep(static_cast<TutorialStep>(static_cast<int>(_id) - 1)); }
    /// The step's saved counter.
    int Counter() const;
    void AddCount();

    // The mentor. A line is named by its topic: "look_intro".

    /// In the next frame, says these one after the other. The last is the instruction, which returns until it is done.
    void Brief(std::vector<std::string> lines);
    /// Makes this the instruction, and says it now.
    void DialogOpen(std::string line);
    /// Says one line, over the HUD, and puts off the instruction's return.
    void Say(
        const std::string& line, const std::function<void()>& then = [] {});

    // The HUD.

    TutorialButtonsManager& Buttons() const { return _entity->GetButtonsManager(); }
    /// Puts away all the buttons that would lead astray.
    void WithholdAllBut(std::initializer_list<std::string_view> kept = {});
    void WithholdAttack();
    void SetJoystickType(int type);
    /// Singles out the interaction button while it would do what the step asks.
    void OfferInteraction(bool applies, float koeff = 1);

    static bool IsBuilding();
    template <class View>
    static bool IsOpen() {
        const Ref<View> view = SimpleUI::Get<View>();
        return view && view->IsLive();
    }

    // The player and the world.

    static void LockWalking(bool locked = true);
    /// Takes the view from the aim assist. Null lets the player look round.
    void LookAt(const Ref<Node>& target);
    /// Turns the view there, and lets it go after a moment: back to the aim assist too, when `thenAims`.
    void GlanceAt(const Ref<Node>& target, bool thenAims = false);
    bool IsGlancing() const { return static_cast<bool>(_glance); }
    /// A line on the ground over the stops in turn, drawn again and again from where the player stands.
    void ShowWay(std::vector<Vec3> stops);
    TargetManager& Targets() const { return _entity->GetTargetManager(); }
    Node& Target(const std::string& name) const { return *Targets().GetTargetObj(name); }
    static float DistanceTo(const Node& node);
    /// Makes the player's stock of the item up to so many.
    static void Provide(std::string_view itemId, int count);

private:
    void SayFrom(size_t index);
    void ShowViews(bool shown);

    TutorialStep _id;
    std::vector<std::string> _lines;
    Ref<Task> _openDialogAfterDelay, _glance;
    Ref<Rect> _simpleUICanvasGroup;
    Ref<Node> _wayNotifObj;
};

/// Taking all out of a chest or a body. Closing it first leads back to opening it.
class TakeAllStep : public Step {
public:
    using Step::Step;

protected:
    void Enter() override { LockWalking(); }
    void Execute() override;
    void Leave() override;
};

} // namespace mt
