/*
 * Runs the fight with a pirate and the looting of his body. The first step spawns him and
 * registers him under a name, by which the following steps find him, so he has to outlast the step
 * that made him. When the name finds nobody as the looting begins, a pirate is spawned and set
 * dead at once. The last step destroys the body when it is left.
 */
#include "actors/ai/HumanoidTutorInput.h"
#include "actors/input/CustomButton.h"
#include "actors/interactions/AbstractInteraction.h"
#include "engine/animation/Animator.h"
#include "screens/inventory/InventoryView.h"
#include "tutorial/TutorIslandMob.h"
#include "tutorial/steps/Step.h"
#include "tutorial/steps/Steps.h"

namespace mt {
namespace {

constexpr const char* Pirate = "Pirate_Tutor";
constexpr float CloseQuarters = 3;

TutorIslandMob& SpawnPirate(TargetManager& targets) {
    auto& pirate = Instantiate<TutorIslandMob>("Mobs/Pirate_Tutor", targets.GetTargetObj("EnemySpawnPlace")->GetPose());
    targets.AddUnit(Pirate, pirate.Owner());
    return pirate;
}

Ref<Node> HeadOf(const Node& pirate) { return pirate.Require<Animator>().GetBone(Bone::Head); }

class WarStep : public Step {
public:
    WarStep() : Step(TutorialStep::War) {}

private:
    static constexpr float _firstLookTimer = 0.5f;

    void Enter() override {
        WithholdAllBut();
        _tutorIslandMob = SpawnPirate(Targets());
        // Infinity keeps the view free until the instruction comes up, which sets the time to 0
        // and starts the forced look.
        _lookTime = Infinity;
        Brief({"useinstrument_after", "fighting_intro"});
    }

    void OnDialogOpen() override { _lookTime = 0; }
    void OnDialogClosed() override { Target(Pirate).Require<HumanoidTutorInput>().IsActive = true; }

    void Execute() override {
        if (_tutorIslandMob->Health <= 0) return Advance();
        const bool isClose = DistanceTo(Target(Pirate)) < CloseQuarters;
        // The head is held in view for the first half second after the instruction appears, and at
        // any time within 3 of the pirate. At 0.3 seconds the view is held from any distance; at
        // 0.6 only from close by.
        LookAt(isClose || _lookTime < _firstLookTimer ? HeadOf(Target(Pirate)) : nullptr);
        _lookTime += Time::Delta();
        if (isClose)
            Buttons().ActiveButtonOn("Action");
        else
            Buttons().ActiveButtonOff();
    }

    void Leave() override {
        // The fight can end with the attack button still held down, so the press is ended here.
        if (const Ref<Node> attack = Buttons().GetButtonObj("Action")) attack->Require<CustomButton>().Release();
    }

    Ref<TutorIslandMob> _tutorIslandMob;
    float _lookTime = 0;
};

class OpenPirateContainer : public Step {
public:
    OpenPirateContainer() : Step(TutorialStep::OpenPirateContainer) {}

private:
    void Enter() override {
        WithholdAllBut();
        if (!Targets().GetTargetObj(Pirate)) SpawnPirate(Targets()).ForceSetDeadWithoutXP();
        LookAt(HeadOf(Target(Pirate)));
        Brief({"looting_intro"});
    }

    void Execute() override {
        // A selection alone is not enough, as it may be something else on the island; the player
        // must be near the body too.
        OfferInteraction(*AbstractInteraction::CurrentSelected && DistanceTo(Target(Pirate)) < CloseQuarters, 0.67f);
        if (IsOpen<InventoryView>()) Advance();
    }
};

class GetItemsFromPirateStep : public TakeAllStep {
public:
    GetItemsFromPirateStep() : TakeAllStep(TutorialStep::GetPirateLoot) {}

private:
    // This runs on going back as well, so closing the loot early also removes the body, and the
    // step before spawns another if the name finds none. The base call is needed to hide the
    // inventory.
    void Leave() override {
        TakeAllStep::Leave();
        if (const Ref<Node> body = Targets().GetTargetObj(Pirate)) body->Destroy();
    }
};

} // namespace

void RegisterPirateSteps(TutorialManager& tutorial) {
    tutorial.FSM.RegisterState<WarStep>();
    tutorial.FSM.RegisterState<OpenPirateContainer>();
    tutorial.FSM.RegisterState<GetItemsFromPirateStep>();
}

} // namespace mt
