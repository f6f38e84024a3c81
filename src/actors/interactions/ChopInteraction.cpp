/*
 * Drives a chop from the button press to the return of the earlier weapon. Run finds an owned
 * tool, ties the player to the node and starts the Chop routine, which waits for the weapon
 * change, swings at least once and goes on while the button is held. Stop undoes what Run set up,
 * and is reached from the routine's end, from the node when it is used up, and from OnDisable.
 * StopInteraction only raises a flag, which the routine reads in its last loop.
 */
#include "actors/interactions/ChopInteraction.h"

#include "actors/AnimatorHashes.h"
#include "actors/input/CustomButton.h"
#include "actors/interactions/InteractionDetector.h"
#include "actors/player/FPCharacterAttacker.h"
#include "actors/player/FPTargetFinder.h"
#include "actors/player/FirstPersonControl.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "kit/Notifications.h"
#include "rules/design/Definitions.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

// In units per second: a frame of 0.02 seconds moves the player 0.06 at this speed, and 0.02 at
// the creeping speed.
constexpr float ApproachSpeed = 3;
constexpr float CreepSpeed = 1;

bool IsInHand(std::string_view toolID) { return Rules<EquipmentModule>().IsWeaponEquiped(toolID); }

} // namespace

bool ChopInteraction::PlayerHasTool(std::string_view toolID) {
    return Rules<PlayerInventoryModule>().Count(toolID) > 0 || IsInHand(toolID) ||
           Rules<EquipmentModule>().IsWeaponInFastSlot(toolID);
}

void ChopInteraction::Declare(Fields& fields) {
    AbstractInteraction::Declare(fields);
    fields.Required(MT_FIELD(LookAtTarget));
    fields.Optional(MT_FIELD(ChopDistance));
    fields.Optional(MT_FIELD(IsConreteTool));
    fields.Optional(MT_FIELD(RequiredTool));
    fields.Optional(MT_FIELD(ToolType));
    fields.Optional(MT_FIELD(MinToolTier));
}

// With IsConreteTool set, type and tier are ignored. Otherwise a MinToolTier of 2 admits tiers 2
// and 3 but not 1. The result is never empty, because finding no tool throws; CanChop relies on
// that when it reads the first element.
std::vector<const ToolsGameItem*> ChopInteraction::SuitableTools() const {
    if (IsConreteTool) return {&Definitions::Require<ToolsGameItem>(RequiredTool)};
    std::vector<const ToolsGameItem*> tools;
    for (const ToolsGameItem& tool : Definitions::GetAll<ToolsGameItem>())
        if (tool.ToolType == ToolType && tool.Tier >= MinToolTier) tools.push_back(&tool);
    if (tools.empty()) throw Error("no tool can chop {}", Owner().Path());
    return tools;
}

bool ChopInteraction::CanChop(bool isSilence) const {
    const auto tools = SuitableTools();
    if (std::ranges::any_of(tools, PlayerHasTool, &ToolsGameItem::Id)) return true;
    // The notice names the first suitable tool of the design data, even when several others would
    // do.
    if (!isSilence)
        Notifications::Notify(Localize("no_have_tool") + " " + Localize(tools[0]->GetNameKey()), LoadIcon(*tools[0]));
    return false;
}

void ChopInteraction::Run(Node& interactor) {
    // A second Run during a chop must do nothing: BorrowTool would find the tool already in the
    // hand, note Hand as its source, and the earlier weapon would not be given back.
    if (!IsLive() || !CanChop(false) || IsChopping()) return;
    std::string toolID;
    for (const ToolsGameItem* tool : SuitableTools())
        if (PlayerHasTool(tool->Id)) toolID = tool->Id;

    _attacker = interactor.Require<FPCharacterAttacker>();
    interactor.Require<InteractionDetector>().OnInterectionLost.Add(this, &ChopInteraction::StopInteraction);
    interactor.Require<FPTargetFinder>().SetEnabled(false);
    auto& body = interactor.Require<FirstPersonControl>();
    body.SetMoveStyleRun();
    body.SetLookAtTarget(LookAtTarget);
    BorrowTool(toolID);
    _choping = Start(Chop(toolID));
}

Routine ChopInteraction::Chop(std::string toolID) {
    const Ref arms = _attacker->Owner().Require<Animator>();
    // Borrowing may have started a weapon change, and no swing is requested until it is over. The
    // player already walks up meanwhile.
    while (arms->GetBool(AnimatorHashes::IsRightChange) || arms->HasTag("Changing")) {
        StepCloser(ApproachSpeed);
        co_await NextFrame();
    }
    _attacker->SetUseInputs(true);
    // The first swing looks at neither the button nor _stopping, so a short tap still gives a
    // whole one. It ends early only if the tool leaves the hand.
    while ((_attacker->IsUseRequested() || arms->HasTag("Using")) && IsInHand(toolID)) {
        StepCloser(ApproachSpeed);
        co_await NextFrame();
    }
    while (CustomButton::Named("Interact").GetButton() && !_stopping && IsInHand(toolID)) {
        // The request is renewed each frame for as long as the button is down and the node stays
        // selected.
        _attacker->SetUseInputs(true);
        StepCloser(CreepSpeed);
        co_await NextFrame();
    }
    Stop();
}

void ChopInteraction::StepCloser(float speed) {
    Node& body = _attacker->Owner();
    if (glm::distance(body.Position(), LookAtTarget->Position()) <= ChopDistance) return;
    // The step follows the body's facing, which SetLookAtTarget has turned to the target. It is
    // not shortened to fit, so a step of 0.06 may end up to 0.06 inside ChopDistance.
    const Vec3 step = body.Forward() * (speed * Time::Delta());
    // The harvester walks with the controller off.
    if (auto& controller = body.Require<CharacterController>(); controller.IsEnabled())
        controller.Move(step);
    else
        body.Move(step);
}

void ChopInteraction::Stop() {
    Cancel(_choping);
    _stopping = false;
    // Emptying _attacker makes a repeated call harmless: when a node is finished it calls Stop,
    // and disabling the interaction then calls it again, which returns at the next line.
    const Ref<FPCharacterAttacker> attacker = std::exchange(_attacker, {});
    if (!attacker || !HasGame()) return;
    attacker->SetUseInputs(false);
    ReturnTool();

    const Node& player = attacker->Owner();
    player.Require<InteractionDetector>().OnInterectionLost.Remove(this);
    auto& body = player.Require<FirstPersonControl>();
    body.SetLookAtTarget({});
    // If something other than the player controls the body by now, the target finder stays off.
    if (body.CurrentControlType() == FirstPersonControl::ControlType::Player)
        player.Require<FPTargetFinder>().SetEnabled(true);
}

void ChopInteraction::OnDisable() {
    HarvestInteraction::OnDisable();
    Stop();
}

void ChopInteraction::BorrowTool(const std::string& toolID) {
    auto& equipment = Rules<EquipmentModule>();
    // The hand is checked first, because then nothing is swapped and ReturnTool has nothing to
    // undo.
    if (IsInHand(toolID)) {
        _toolSource = ToolSource::Hand;
    } else if (equipment.IsWeaponInFastSlot(toolID)) {
        _toolSource = ToolSource::FastSlot;
        equipment.UseFastUsageSlot();
    } else {
        _toolSource = ToolSource::Inventory;
        _itemIndx = Rules<PlayerInventoryModule>().GetIndexOf(toolID);
        equipment.EquipWeapon(PlayerInventoryModule::PlayerInventoryId, _itemIndx);
    }
}

void ChopInteraction::ReturnTool() {
    // The slots may have been rearranged meanwhile.
    const auto canSwapWith = [](const SharedStack& slot) { return slot->IsEmpty() || slot->As<ToolsGameItem>(); };
    // An empty slot is accepted too, which covers a hand that was empty before. If the slot now
    // holds something other than a tool, or the index lies beyond the pockets, such as 12 with 10
    // slots, the borrowed tool stays in the hand.
    auto& equipment = Rules<EquipmentModule>();
    const auto& pockets = Rules<PlayerInventoryModule>().GetAllElements();
    if (_toolSource == ToolSource::FastSlot && canSwapWith(equipment.GetEquip(EquipType::fastslot)))
        equipment.UseFastUsageSlot();
    else if (_toolSource == ToolSource::Inventory && _itemIndx < std::ssize(pockets) && canSwapWith(pockets[_itemIndx]))
        equipment.EquipWeapon(PlayerInventoryModule::PlayerInventoryId, _itemIndx);
}

} // namespace mt
