/*
 * Takes the player through build mode in two steps, first laying foundations and then placing a
 * wooden box. Both listen to a build event from Enter to Leave and add each event to the step's
 * saved counter. Execute reads that counter in every run: short of the goal it points at the next
 * control, and past it leads out of build mode and advances.
 */
#include "actors/player/Player.h"
#include "engine/ui/Ui.h"
#include "tutorial/steps/Step.h"
#include "tutorial/steps/Steps.h"
#include "world/building/BuildUnit.h"
#include "world/furniture/FurnUnit.h"

namespace mt {
namespace {

/// Leads the hand through build mode.
class BuildModeStep : public Step {
protected:
    using Step::Step;

    /// Points at the first thing that is still to do, of opening build mode, choosing the tab and the cell, and
    /// building. Tells whether the last is the one.
    bool GuideTo(const std::string& tab, const std::string& cell) {
        if (!IsBuilding()) {
            Buttons().ActiveButtonOn("Build");
            return false;
        }
        for (const std::string& choice : {tab, cell}) {
            // A page makes its cells when it is first shown.
            const Ref<Node> control = Buttons().GetButtonObj(choice);
            // A choice that is already on needs no pointing, so the loop goes on to the next. For
            // a control that does not exist yet nothing is pointed at, and a later run tries
            // again.
            if (control && control->Require<Toggle>().IsOn()) continue;
            if (control) Buttons().ActiveButtonOn(choice);
            return false;
        }
        Buttons().ActiveButtonOn("AccessBuild");
        return true;
    }

    void GuideOut() {
        if (IsBuilding())
            Buttons().ActiveButtonOn("CloseBuild");
        else
            Advance();
    }
};

class BuildStep : public BuildModeStep {
public:
    BuildStep() : BuildModeStep(TutorialStep::Build) {}

private:
    static constexpr std::array Places{"BuildingPlace_1", "BuildingPlace_4", "BuildingPlace_3", "BuildingPlace_2"};

    // The counter is saved, so a step entered again with all 4 places counted goes straight to
    // GuideOut.
    bool IsDone() const { return Counter() >= std::ssize(Places); }

    void Enter() override {
        WithholdAllBut();
        BuildUnit::OnTutorBuild->Add(this, [this] { AddCount(); });
        Node& place = Target("BuildingPlace_0");
        // Round the house, not through it.
        ShowWay({Target("BuildingPlace_Way").Position(), place.Position()});
        Targets().CreateTarget(place.Position() + Axis::Up * 4.0f, place);
        GlanceAt(place);
        if (!IsDone()) Brief({"building_intro"});
    }

    void Execute() override {
        const Node& place = Target("BuildingPlace_0");
        // Before the goal, nothing below runs until the player is within 1.5 of the place. Once
        // done, the distance no longer matters.
        if (!IsDone() && DistanceTo(place) >= 1.5f) return;
        FindPlayer()->SetPosition(place.Position());
        if (IsDone()) return GuideOut();

        // The exchange returns the old value, so this happens on the first arrival only. Enter
        // withheld the Build button, which is needed from here on.
        if (!std::exchange(_isNear, true)) {
            DialogOpen("building_hint");
            Buttons().EnableButton("Build");
            Targets().DeleteAllTargets();
        }
        LockWalking();
        Provide("res_wood", 1);
        // IsDone was false above, so the index is in range: with 2 counted, the view turns to
        // BuildingPlace_3.
        LookAt(Target(Places.at(Counter())));
        GuideTo("StructuresTab", "Foundation");
    }

    void Leave() override { BuildUnit::OnTutorBuild->Remove(this); }

    bool _isNear = false;
};

class BuildChestStep : public BuildModeStep {
public:
    BuildChestStep() : BuildModeStep(TutorialStep::BuildChest) {}

private:
    void Enter() override {
        WithholdAllBut({"Build"});
        // Not given once a box has been counted, or entering again would hand out another.
        if (Counter() == 0) Provide("furniture_box_wood", 1);
        FurnUnit::OnTutorBuild->Add(this, [this] { AddCount(); });
        LockWalking();
        Brief({"craftchest_hint"});
    }

    void Execute() override {
        if (Counter() > 0) return GuideOut();
        if (GuideTo("FurnitureTab", "Box")) LookAt(Target("BuildingPlace_Chest"));
    }

    void Leave() override { FurnUnit::OnTutorBuild->Remove(this); }
};

} // namespace

void RegisterBuildingSteps(TutorialManager& tutorial) {
    tutorial.FSM.RegisterState<BuildStep>();
    tutorial.FSM.RegisterState<BuildChestStep>();
}

} // namespace mt
