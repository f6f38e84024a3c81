/*
 * Ties a tool to whoever holds it and turns the holder's attack and use moments into calls of the
 * virtual Attack and Use. On enabling it looks up through its parents for a first-person attacker,
 * and failing that for a humanoid one; disabling undoes the tie, so the tool can change hands. A
 * player's tool also reports its hits to EquipmentModule, which supplies its damage, gain and
 * range.
 */
#include "actors/weapons/AbstractTool.h"

#include "actors/creatures/Creature.h"
#include "actors/nodes/InteractableIslandObject.h"
#include "actors/player/FPCharacterAttacker.h"
#include "actors/player/FirstPersonControl.h"
#include "actors/rig/CharacterAttacker.h"
#include "actors/rig/CharacterMover.h"
#include "engine/base/Random.h"
#include "host/Game.h"
#include "rules/items/EquipmentModule.h"

namespace mt {

void AbstractTool::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(IsPlayer));
    fields.Optional(MT_FIELD(_attackID_min));
    fields.Optional(MT_FIELD(_attackID_max));
    fields.Optional(MT_FIELD(_useID));
    fields.Optional(MT_FIELD(_mainHand));
    fields.Optional(MT_FIELD(_toolPos));
    fields.Optional(MT_FIELD(_toolRot));
    fields.Optional(MT_FIELD(_state));
    fields.Optional(MT_FIELD(OnAttack));
    fields.Optional(MT_FIELD(OnUse));
}

void AbstractTool::OnCreate() {
    // Without a game there are no rules to ask, and the overrides keep their -1.
    if (!IsPlayer || !HasGame()) return;
    const ToolsGameItem& item = Rules<EquipmentModule>().GetWeaponInfo();
    OverridedDamage = item.Damage;
    OverridedGain = item.CritMultiplier;
    OverridedRange = item.Range;
    // These listeners are the tool's own and outlast a change of holder. Added in OnEnable, they
    // would double with each enabling, since OnDisable does not remove them.
    OnAttack.Add(this, &AbstractTool::CallAttackToSl);
    OnUse.Add(this, &AbstractTool::CallInteractToSl);
}

void AbstractTool::OnEnable() {
    _fpCharacterAttacker = Owner().GetInParents<FPCharacterAttacker>();
    if (!_fpCharacterAttacker) return JoinHumanoid();
    const Node& holder = _fpCharacterAttacker->Owner();
    _anim = holder.Require<Animator>();
    _headTrans = holder.Require<FirstPersonControl>().CameraParent();
    _fpCharacterAttacker->OnUse.Add(this, &AbstractTool::Use);
    _fpCharacterAttacker->OnAttack.Add(this, &AbstractTool::OnAttackMoment);
    _fpCharacterAttacker->SetUseID(_useID);
    // The holder needs a clip ID before the first swing, as later ones are drawn only at an attack
    // moment.
    SetNewAttackID();
}

void AbstractTool::JoinHumanoid() {
    _charAttacker = Owner().GetInParents<CharacterAttacker>();
    // With no holder, nothing is subscribed and _anim stays empty.
    if (!_charAttacker) return;
    const Node& holder = _charAttacker->Owner();
    _anim = holder.Require<Animator>();
    _headTrans = _anim->GetBone(Bone::Head);
    // A creature's own damage replaces the tool's, whereas other humanoids leave the override as
    // it was.
    if (const auto creature = holder.Get<Creature>()) OverridedDamage = creature->DamageOfMob;
    _charAttacker->OnUse.Add(this, &AbstractTool::Use);
    _charAttacker->OnAttack.Add(this, &AbstractTool::OnAttackMoment);
    SetNewAttackID();
    Owner().SetLocalPosition(_toolPos);
    Owner().SetLocalAngles(_toolRot);
    holder.Require<CharacterMover>().SetStateInput(_state);
}

void AbstractTool::OnDisable() {
    // The exchange empties the member while the local keeps the holder for the clean-up, so the
    // next enabling starts with neither holder set.
    if (const auto holder = std::exchange(_charAttacker, {})) {
        holder->OnUse.Remove(this);
        holder->OnAttack.Remove(this);
    }
    if (const auto holder = std::exchange(_fpCharacterAttacker, {})) {
        holder->SetAttackID(-1);
        holder->OnUse.Remove(this);
        holder->OnAttack.Remove(this);
    }
    _anim = {};
    _headTrans = {};
}

void AbstractTool::OnAttackMoment() {
    // The clip that brought this moment is already playing, so the new ID is for a later swing.
    SetNewAttackID();
    Attack();
}

void AbstractTool::SetNewAttackID() {
    // The upper end of Range is left out, hence the + 1: limits of 0 and 2 give 0, 1 or 2.
    const int id = Random::Shared().Range(_attackID_min, _attackID_max + 1);
    // Must be called only once a holder is found, because the second branch does not check its
    // own.
    if (_fpCharacterAttacker)
        _fpCharacterAttacker->SetAttackID(id);
    else
        _charAttacker->SetAttackID(id);
}

void AbstractTool::CallAttackToSl() { Rules<EquipmentModule>().ProccedAttack(); }

void AbstractTool::CallInteractToSl(Node& target) {
    const auto node = target.Get<InteractableIslandObject>();
    // A target that is not an island object costs 1.
    Rules<EquipmentModule>().ProceedInteract(node ? node->GetDurabilityCost() : 1);
}

} // namespace mt
