/*
 * Swaps the tool in one hand in two steps. `SetNewWeapon` creates the tool and parks it in
 * `_next`; `ChangeWeapon` takes it from there and hangs it on the hand's bone. `EnemyWeapon`
 * enters the same path after a delay.
 */
#include "actors/weapons/WeaponChanger.h"

#include "actors/weapons/AbstractTool.h"
#include "engine/base/Random.h"

namespace mt {
namespace {

constexpr float ArmingDelay = 1;

ParameterId ChangeOf(Bone hand) {
    return hand == Bone::HandL ? ParameterId("IsLeftChange") : ParameterId("IsRightChange");
}

int AnyIndex(size_t count) { return Random::Shared().Range(0, static_cast<int>(count)); }

} // namespace

void WeaponChanger::SetNewWeapon(const std::string& weaponName) {
    // A tool still waiting for its change is dropped, so the latest request wins.
    if (_next) _next->Destroy();
    _next = Instantiate("Tools/" + weaponName);
    _next->SetActive(false);
    const ParameterId change = ChangeOf(_next->Require<AbstractTool>().MainHand());
    auto& anim = Owner().Require<Animator>();
    if (anim.Has(change))
        anim.SetBool(change, true);
    else
        ChangeWeapon();
}

void WeaponChanger::ChangeWeapon() {
    // This empties `_next`, so a repeated call does nothing until another tool is set.
    const Ref<Node> tool = std::exchange(_next, {});
    if (!tool) return;
    const Bone hand = tool->Require<AbstractTool>().MainHand();
    auto& anim = Owner().Require<Animator>();
    if (anim.Has(ChangeOf(hand))) anim.SetBool(ChangeOf(hand), false);
    // Tools of the other hand stay. The new tool is attached only after this loop, which would
    // otherwise take it for a held one.
    for (const Ref<AbstractTool>& held : Owner().GetAllInChildren<AbstractTool>()) {
        if (held->MainHand() != hand) continue;
        held->Owner().SetActive(false);
        held->Owner().Destroy();
    }
    tool->SetParent(anim.GetBone(hand));
    tool->SetActive(true);
}

Routine EnemyWeapon::Arm() {
    co_await Seconds(ArmingDelay);
    if (!_weapons.empty()) Owner().Require<WeaponChanger>().SetNewWeapon(_weapons[AnyIndex(_weapons.size())]);
}

} // namespace mt
