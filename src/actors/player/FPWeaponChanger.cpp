/*
 * Swaps the tool in two steps. EquipWeapon, run on enabling and at each WeaponChangeEvent,
 * remembers the item and raises an animator flag; ChangeWeapon lowers the flag, empties the hand
 * and instantiates the remembered prefab.
 */
#include "actors/player/FPWeaponChanger.h"

#include "actors/AnimatorHashes.h"
#include "actors/weapons/AbstractTool.h"
#include "engine/animation/Animator.h"
#include "engine/base/Resources.h"
#include "host/Game.h"
#include "rules/items/EquipmentModule.h"

namespace mt {

void FPWeaponChanger::OnEnable() {
    Events().SubscribeTo<WeaponChangeEvent>(this, &FPWeaponChanger::EquipWeapon);
    EquipWeapon();
}

void FPWeaponChanger::OnDisable() { Events().UnSubscribeTo<WeaponChangeEvent>(this, &FPWeaponChanger::EquipWeapon); }

void FPWeaponChanger::EquipWeapon() {
    const ToolsGameItem& item = Rules<EquipmentModule>().GetWeaponInfo();
    if (!Resources::Exists(item.PrefabPath())) throw Error("weaponObj {}", item.Id);
    // Set only after the check, so a missing prefab throws with the previous item still
    // remembered.
    _weapon = &item;
    Owner().Require<Animator>().SetBool(AnimatorHashes::IsRightChange, true);
}

void FPWeaponChanger::ChangeWeapon() {
    Owner().Require<Animator>().SetBool(AnimatorHashes::IsRightChange, false);
    _weaponBoneTransform->DestroyChildren();
    Instantiate<AbstractTool>(_weapon->PrefabPath(), _weaponBoneTransform);
}

} // namespace mt
