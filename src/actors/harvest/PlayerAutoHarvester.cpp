/*
 * Steers the player's body by itself while the component is enabled. Enabling swaps manual control
 * for a `NavAgent` that follows a marker node, and disabling swaps it back. Each frame
 * `FindHarvest` picks the nearest node that can be taken and `FindAttacker` looks for an
 * aggressive mob nearer than that. Then `Fight` or `Gather` moves the two markers and acts once in
 * range. Each way of ending goes through `OnDisable`, which holds the cleanup.
 */
#include "actors/harvest/PlayerAutoHarvester.h"

#include "actors/AnimatorHashes.h"
#include "actors/creatures/AbstractMob.h"
#include "actors/input/CustomAxis.h"
#include "actors/input/CustomButton.h"
#include "actors/interactions/ChopInteraction.h"
#include "actors/player/FPCharacterAttacker.h"
#include "actors/player/FPTargetFinder.h"
#include "actors/player/FirstPersonControl.h"
#include "actors/weapons/RangedWeapon.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "host/Game.h"
#include "kit/Notifications.h"
#include "rules/items/EquipmentModule.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

// Squared where it is used: a node is within reach up to a squared distance of 2.5 * 2.5 = 6.25.
constexpr float Reach = 2.5f;
constexpr float StickDeadZone = 0.1f;

const ToolsGameItem& Weapon() { return Rules<EquipmentModule>().GetWeaponInfo(); }

} // namespace

void PlayerAutoHarvester::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_aggrDistance));
    fields.Optional(MT_FIELD(_humanoidLookAtOffset));
    fields.Optional(MT_FIELD(_unsafetyLookAtOffset));
}

void PlayerAutoHarvester::OnEnable() {
    _firstPersonControl = Owner().Require<FirstPersonControl>();
    _firstPersonControl->SetMoveStyleRun();
    _firstPersonControl->SetControlType(FirstPersonControl::ControlType::AutoHarvester);
    Owner().Require<FPTargetFinder>().SetEnabled(false);
    Owner().Require<CharacterController>().SetEnabled(false);
    _lookAtTransform = Node::Create("LookAtTransAuto");
    _moveToTransform = Node::Create("MoveToTransform");
    // Starts at the body's own place, so the agent has nowhere to go until a target is chosen.
    _moveToTransform->SetPosition(Owner().Position());
    _agent = Owner().Require<NavAgent>();
    _agent->SetEnabled(true);
    _agent->SetTarget(_moveToTransform);
    AnalManager::OnAutoHarvest(true);
}

void PlayerAutoHarvester::OnDisable() {
    // `Gather` presses the button and does not let go, so the release is left to this point.
    // `Find` is used because `CustomButton::Named` would throw if there were no such button.
    if (const auto* interact = Find(*CustomButton::AllButtons1, "Interact"); interact && *interact)
        (*interact)->Release();
    // Before the early return below, so that the markers made in `OnEnable` are removed in that
    // case too.
    for (const Ref<Node>& marker : {_lookAtTransform, _moveToTransform})
        if (marker) marker->Destroy();
    // The body may be going with its scene.
    if (!_firstPersonControl || !_agent || !Owner().IsActive()) return;
    Owner().Require<FPTargetFinder>().SetEnabled(true);
    Owner().Require<CharacterController>().SetEnabled(true);
    _agent->SetEnabled(false);
    _firstPersonControl->SetLookAtTarget({});
    _firstPersonControl->SetControlType(FirstPersonControl::ControlType::Player);
    if (HasGame()) AnalManager::OnAutoHarvest(false);
}

void PlayerAutoHarvester::OnFrame() {
    if (PlayerTakesOver()) return SetEnabled(false);
    Owner().Require<Animator>().SetFloat(AnimatorHashes::AttackSpeed, Rules<EquipmentModule>().GetAttackSpeedStat());
    _agent->MaxSpeed = _firstPersonControl->GetResultSpeed();
    // Each frame starts with walking allowed, and `Fight` or `Gather` takes that back once in
    // range.
    _agent->CanMove = true;

    const Survey survey = FindHarvest();
    if (!survey.nearest) return GiveUp(survey);
    // Both choices are squared: the default 36 means 6 units, and a weapon with a range of 20
    // gives 400. The smaller of this and the distance to the node is what counts. With a node at a
    // squared distance of 16, a mob at 25 is left alone and one at 9 is fought.
    const float limit =
        Weapon().CrosshairType == CrosshairType::Melee ? _aggrDistance : Weapon().Range * Weapon().Range;
    if (const auto attacker = FindAttacker(std::min(limit, survey.squaredDistance)))
        Fight(*attacker);
    else
        Gather(*survey.nearest);
    _firstPersonControl->SetLookAtTarget(_lookAtTransform);
}

bool PlayerAutoHarvester::PlayerTakesOver() const {
    // A push either way counts once it exceeds the dead zone. Both axes must have been registered,
    // since `ValueOf` throws otherwise.
    const auto isPushed = [](auto axis) { return std::abs(CustomAxis::ValueOf(axis)) > StickDeadZone; };
    return _firstPersonControl->CurrentMoveStyle() == FirstPersonControl::MoveStyle::Crouch || isPushed("Horizontal") ||
           isPushed("Vertical");
}

PlayerAutoHarvester::Survey PlayerAutoHarvester::FindHarvest() const {
    Survey survey;
    // With nodes at squared distances of 9, 16 and 4, the first is taken if it passes the checks,
    // 16 is skipped unchecked, and 4 replaces 9 if it passes too.
    for (const Ref<AbstractInteraction>& node : *AutoHarvestObject::Interactions) {
        const auto chop = node.As<ChopInteraction>();
        if (chop) survey.lastChop = chop;
        const float distance = SquaredDistanceTo(*node);
        // The checks are dear, and once something is found only a nearer one matters.
        if (distance >= survey.squaredDistance) continue;
        // Read only by `GiveUp`, when nothing was found. In that case no node was skipped for its
        // distance, so this is the answer of the last one. With no nodes at all it stays true.
        survey.hasRoom = node->CanBeDroppedInInventory();
        if (!survey.hasRoom || (chop && !chop->CanChop(true))) continue;
        survey.nearest = node;
        survey.squaredDistance = distance;
    }
    return survey;
}

// The limit shrinks to each mob that is kept, so the last one kept is the nearest. A mob exactly
// at the limit does not count, and the result is empty when none is near enough.
Ref<AbstractMob> PlayerAutoHarvester::FindAttacker(float squaredLimit) const {
    Ref<AbstractMob> nearest;
    for (const Ref<AbstractMob>& mob : *AbstractMob::AbstractMobs) {
        if (!mob->IsAgressive() || SquaredDistanceTo(*mob) >= squaredLimit) continue;
        squaredLimit = SquaredDistanceTo(*mob);
        nearest = mob;
    }
    return nearest;
}

float PlayerAutoHarvester::SquaredDistanceTo(const Component& other) const {
    return SquaredLength(other.Owner().Position() - Owner().Position());
}

void PlayerAutoHarvester::HeadFor(const Component& target, Vec3 lookOffset) {
    const Vec3 place = target.Owner().Position();
    // The body looks at the target's real place plus the offset but walks to the nearest navigable
    // point, which may lie beside it. If there is no such point, the target's own place has to do.
    _lookAtTransform->SetPosition(place + lookOffset);
    _moveToTransform->SetPosition(Navigation::NearestPoint(place).value_or(place));
}

void PlayerAutoHarvester::Fight(const AbstractMob& attacker) {
    HeadFor(attacker, attacker.IsHuman() ? _humanoidLookAtOffset : _unsafetyLookAtOffset);
    // Beyond the weapon's range the markers are enough, as the agent goes on walking.
    if (SquaredDistanceTo(attacker) > Weapon().Range * Weapon().Range) return;
    const auto firearm = Owner().GetInChildren<RangedWeapon>();
    // Without a `RangedWeapon` among its children the body counts as able to hit. A firearm that
    // cannot hit yet keeps the agent walking with the attack input off.
    const bool canHit = !firearm || firearm->CanHit();
    _agent->CanMove = !canHit;
    Owner().Require<FPCharacterAttacker>().SetAttackInputs(canHit);
}

void PlayerAutoHarvester::Gather(AbstractInteraction& node) {
    HeadFor(node);
    if (SquaredDistanceTo(node) > Reach * Reach) return;
    _agent->CanMove = false;
    node.Run(Owner());
    // Other kinds of node need only `Run`, while a chop also has the button pressed on each frame
    // in reach.
    if (const auto* chop = dynamic_cast<const ChopInteraction*>(&node)) {
        CustomButton::Named("Interact").Press();
        // Overrides the look marker that `HeadFor` has just set.
        if (chop->LookAtTarget) _lookAtTransform->SetPosition(chop->LookAtTarget->Position());
    }
}

void PlayerAutoHarvester::GiveUp(const Survey& survey) {
    Notifications::Notify(Localize(survey.hasRoom ? "no_more_harvest" : "full_inventory_key"));
    // The result is dropped, so the call is made for what it does besides answering.
    if (survey.hasRoom && survey.lastChop) survey.lastChop->CanChop(false);
    SetEnabled(false);
}

} // namespace mt
