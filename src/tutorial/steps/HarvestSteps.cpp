/*
 * Teaches gathering by hand, chopping and automatic harvesting, and then ends the tutorial. The
 * two manual steps share a base that marks the nodes of their kind on the first Execute and passes
 * the nearest to Surveyed. Progress comes from the pickup and chop events, which the steps listen
 * to from Enter to Leave. The last teaching step says farewell and changes to the completed state,
 * which destroys the tutorial manager and hands the player over to the gift, the shop and the
 * first quest.
 */
#include "actors/harvest/PlayerAutoHarvester.h"
#include "actors/input/CustomAxis.h"
#include "actors/input/CustomButton.h"
#include "actors/interactions/ChopInteraction.h"
#include "actors/interactions/PickupInteraction.h"
#include "actors/player/Player.h"
#include "host/Game.h"
#include "hud/HUDView.h"
#include "kit/dialogs/Dialog.h"
#include "kit/hints/ModalBlockerUI.h"
#include "rules/quests/QuestModule.h"
#include "screens/rewards/StartGift.h"
#include "screens/shop/ShopManagerUI.h"
#include "tutorial/steps/Step.h"
#include "tutorial/steps/Steps.h"

namespace mt {
namespace {

/// Teaches one way of taking from the island's nodes.
template <class Interaction>
class GatheringStep : public Step {
protected:
    GatheringStep(TutorialStep id, float markerHeight) : Step(id), _markerHeight(markerHeight) {}

    /// Once the things are marked.
    virtual void Surveyed(const Ref<Interaction>& nearest) = 0;

    // Exit deletes all markers, so the nodes have to be marked anew on each entry. An override
    // must call this, and an override of Execute must call the base as well, or no survey takes
    // place.
    void Enter() override { _surveyed = false; }

    // A game saved in the step enters it before the island's things are laid out.
    void Execute() override {
        if (!std::exchange(_surveyed, true)) Surveyed(MarkNodes());
    }

    // Callers have to test the result, since the selected thing may be of another kind or there
    // may be none.
    static Ref<Interaction> Selected() { return AbstractInteraction::CurrentSelected->template As<Interaction>(); }

private:
    /// Marks those that are near and within the step's walls, and gives the nearest, if any.
    Ref<Interaction> MarkNodes() {
        constexpr float Reach = 50;
        const BorderManager& borders = _entity->GetBorderManager();
        Ref<Interaction> nearest;
        for (const auto& [node, each] : AbstractInteraction::Interactions(InteractionType::Default)) {
            const Ref<Interaction> interaction = each.template As<Interaction>();
            if (!interaction || DistanceTo(*node) > Reach || !borders.Encloses(node->Position())) continue;
            Targets().CreateTarget(node->Position() + Axis::Up * _markerHeight, node);
            // All nodes that pass are marked, but only the nearest is kept: of distances 12, 7 and
            // 30, the second. On a tie the earlier one stays.
            if (!nearest || DistanceTo(*node) < DistanceTo(nearest->Owner())) nearest = interaction;
        }
        return nearest;
    }

    float _markerHeight;
    bool _surveyed = false;
};

class ResourceCollection : public GatheringStep<PickupInteraction> {
public:
    ResourceCollection() : GatheringStep(TutorialStep::ResourceCollection, 1.5f) {}

private:
    void Enter() override {
        GatheringStep::Enter();
        WithholdAllBut();
        WithholdAttack();
        PickupInteraction::OnTutorPickup->Add(this, [this] { AddCount(); });
        Brief({"equip_after", "resground_intro", "resground_hint"});
    }

    void Surveyed(const Ref<PickupInteraction>& nearest) override {
        if (nearest) GlanceAt(nearest->Owner());
    }

    void Execute() override {
        GatheringStep::Execute();
        const Ref<PickupInteraction> selected = Selected();
        // Set anew in each run: the player stands still while a thing is selected or a dialog is
        // up, and can walk again as soon as neither holds.
        LockWalking(selected || Dialog::Current());
        OfferInteraction(static_cast<bool>(selected));
        // A glance sets its own view target, which this would replace in the same run, so it waits
        // until the glance is over.
        if (!IsGlancing()) LookAt(selected ? &selected->Owner() : nullptr);
        if (Counter() > 0) Advance();
    }

    void Leave() override { PickupInteraction::OnTutorPickup->Remove(this); }
};

class ChopStep : public GatheringStep<ChopInteraction> {
public:
    ChopStep() : GatheringStep(TutorialStep::Chop, 5) {}

private:
    void Enter() override {
        GatheringStep::Enter();
        WithholdAllBut();
        WithholdAttack();
        // Counted in a member and not in the saved counter, so a chop from an earlier session does
        // not complete the step.
        ChopInteraction::OnTutorChop->Add(this, [this] { ++_chopCount; });
        Brief({"craftinstrument_after", "useinstrument_intro"});
    }

    void Surveyed(const Ref<ChopInteraction>& nearest) override {
        // With no tree in reach there is nothing to point to, but the step still ends on the first
        // chop.
        if (!nearest) return;
        ShowWay({nearest->Owner().Position()});
        GlanceAt(nearest->LookAtTarget);
    }

    void Execute() override {
        GatheringStep::Execute();
        const Ref<ChopInteraction> selected = Selected();
        // The order matters: the flag is only spent once something is selected. With the exchange
        // first, the first run would use it up and the hint would never come.
        if (selected && !std::exchange(_isNear, true)) DialogOpen("useinstrument_hint");
        OfferInteraction(static_cast<bool>(selected));
        if (!IsGlancing()) LookAt(selected ? selected->LookAtTarget : nullptr);
        if (_chopCount > 0) Advance();
    }

    void Leave() override { ChopInteraction::OnTutorChop->Remove(this); }

    int _chopCount = 0;
    bool _isNear = false;
};

class AutoHarvStep : public Step {
public:
    AutoHarvStep() : Step(TutorialStep::AutoHarvest) {}

private:
    static constexpr int HarvestsToWatch = 3;

    void Enter() override {
        // The harvester may sit on an inactive object, which the search would otherwise pass over.
        _playerHarvester = FindPlayer()->GetInChildren<PlayerAutoHarvester>(Inactive::Include);
        ChopInteraction::OnTutorChop->Add(this, [this] { AddCount(); });
        PickupInteraction::OnTutorPickup->Add(this, [this] { AddCount(); });
        // The first line is said plainly, and closing it opens the second as the instruction. So
        // OnDialogClosed, which only follows an instruction, tells that both have been read.
        Say("craftchest_after", [this] { DialogOpen("autoplay_intro"); });
    }

    void OnDialogClosed() override { _isDialogShowed = true; }

    void Execute() override {
        // The counter stays at its goal after the farewell has begun, so without this each run
        // would start it again.
        if (_isDeactivated) return;
        if (Counter() >= HarvestsToWatch) {
            // Chops and pickups count alike, so two of one and one of the other are enough. If
            // they are reached before the instruction has been tapped away, the farewell waits for
            // that.
            if (_isDialogShowed) ShowLastDialog();
            return;
        }
        if (!_playerHarvester->IsEnabled()) {
            // The mode may stop by itself under a screen, which the blocker would not let the player close.
            if (IsOpen<ModalBlockerUI>() || (SimpleUI::IsLastActiveSibling<HUDView>() && !IsBuilding()))
                Buttons().ActiveButtonOn("AutoBody");
            return;
        }

        Buttons().ActiveButtonOff();
        const auto isPushed = [](std::string_view axis) { return std::abs(CustomAxis::ValueOf(axis)) > 0.1f; };
        // Reached only while the mode is running. Letting go of the button or pushing the stick
        // past 0.1 counts as the player stopping it, which ends the lesson even before three
        // harvests.
        if (CustomButton& button = CustomButton::Named("AutoHarvest");
            button.GetButtonUp() || isPushed("Horizontal") || isPushed("Vertical")) {
            // The HUD reads this release next, and would start the mode again.
            button.SetDefault();
            ShowLastDialog();
        }
    }

    void ShowLastDialog() {
        _isDeactivated = true;
        _playerHarvester->SetEnabled(false);
        Say("autoplay_after", [this] { _entity->ChangeStep(TutorialStep::Completed); });
    }

    void Leave() override {
        ChopInteraction::OnTutorChop->Remove(this);
        PickupInteraction::OnTutorPickup->Remove(this);
    }

    Ref<PlayerAutoHarvester> _playerHarvester;
    bool _isDialogShowed = false;
    bool _isDeactivated = false;
};

// Derives from the state class directly, not from Step, as it has no instruction and sets up
// nothing that would have to be undone on leaving.
struct CompletedStep : FSMState<TutorialManager, TutorialStep> {
    TutorialStep StateID() const override { return TutorialStep::Completed; }

    void Enter() override {
        // Nothing after this line uses _entity.
        _entity->Destroy();
        OfferStartGift();
        if (const auto shop = SimpleUI::Get<ShopManagerUI>()) shop->ShowContent(ShopType::Best);
        if (const Quest* first = Rules<QuestModule>().GetQuestByID("home_island_start_quest"))
            Rules<QuestModule>().TakeQuest(*first);
    }
};

} // namespace

void RegisterHarvestSteps(TutorialManager& tutorial) {
    tutorial.FSM.RegisterState<ResourceCollection>();
    tutorial.FSM.RegisterState<ChopStep>();
    tutorial.FSM.RegisterState<AutoHarvStep>();
    tutorial.FSM.RegisterState<CompletedStep>();
}

} // namespace mt
