/*
 * Runs the death of a creature's body. `Die` does the steps that all kinds share, and the virtual
 * `Fall` adds the animation, marker and, for some, the cry. `DieWithDestroy` goes through `Die`
 * first and then schedules the node's removal. The flag `_isDead` lets the fall happen once, while
 * the colliders are switched off on every call.
 */
#include "actors/death/DieController.h"

#include "actors/ai/CreatureBrain.h"
#include "actors/ai/HumanoidTutorInput.h"
#include "actors/audio/IslandObjectSoundController.h"
#include "actors/rig/CharacterAttacker.h"
#include "actors/rig/CharacterMover.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "kit/minimap/MiniMapReceiver.h"

namespace mt {

void SwitchOffColliders(const Node& body) {
    for (const Ref<Collider>& collider : body.GetAllInChildren<Collider>()) collider->SetEnabled(false);
}

void IDieController::Die() {
    SwitchOffColliders(Owner());
    // `std::exchange` sets the flag and yields its former value, so a second call returns here and
    // does not restart the animation.
    if (std::exchange(_isDead, true)) return;
    // One that was killed from afar, asleep, has to wake to fall.
    Owner().Require<Animator>().SetEnabled(true);
    Fall();
    // After `Fall`, because `CryOut` stays silent once the sound controller is disabled.
    SwitchOff<NavAgent, CreatureBrain, IslandObjectSoundController>(Owner());
}

void IDieController::DieWithDestroy(float destroyOfffset) {
    Die();
    SwitchOff<MiniMapReceiver>(Owner());
    Owner().DestroyAfter(destroyOfffset);
}

void IDieController::ShowDeathMarker(std::string_view sprite) {
    const auto receiver = Owner().Get<MiniMapReceiver>();
    if (!receiver) return;
    receiver->_mapUnit._sprite = MiniMapReceiver::GetMiniMapSprite(sprite);
    receiver->_mapUnit._isLockRotation = true;
    receiver->Reset();
}

void CryOut(const Node& body) {
    const auto sounds = body.Get<IslandObjectSoundController>();
    if (!sounds || !sounds->IsEnabled()) return;
    // In this order, since switching it off silences what it is playing.
    sounds->SetEnabled(false);
    sounds->PlaySingle(SoundType::Death);
}

void DieController::Fall() {
    CryOut(Owner());
    auto& anim = Owner().Require<Animator>();
    // The choice goes in before the trigger, so it is already there when the animator reacts.
    anim.SetInt("DeathType", Random::Shared().Range(0, _deathCount));
    anim.SetTrigger("Death");
    anim.SetBool("isAttack", false);
    SwitchOff<CharacterAttacker, CharacterMover, HumanoidTutorInput>(Owner());
    ShowDeathMarker("enemy-death");
}

// Falls without a cry, and `Die` then disables the sound controller.
void SafetyAnimalDieContorller::Fall() {
    Owner().Require<Animator>().SetTrigger("IsDeath");
    ShowDeathMarker("neutral-death");
}

void UnsafetyAnimalDieContorller::Fall() {
    CryOut(Owner());
    Owner().Require<Animator>().SetTrigger("IsDeath");
    ShowDeathMarker("enemy-death");
}

} // namespace mt
