/*
 * Handles the player's death in two parts. `FPDieController` waits for `PlayerStatsDieEvent`, then
 * takes control away from the body and hands the camera to a death transform. `DeadPlayer` is the
 * corpse, laid out from a `PlayerDieInfo`, and it checks its storage each frame. Once that is
 * picked clean, it unregisters the storage, clears the death record and closes itself.
 */
#include "actors/death/PlayerDeath.h"

#include "actors/death/DieController.h"
#include "actors/death/Remains.h"
#include "actors/harvest/PlayerAutoHarvester.h"
#include "actors/player/FPCharacterAttacker.h"
#include "actors/player/FirstPersonControl.h"
#include "actors/stats/SharedLogicPlayerStats.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "host/Game.h"
#include "kit/SimpleUI.h"
#include "kit/minimap/MiniMapReceiver.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/world/IslandObjectsModule.h"

namespace mt {

void FPDieController::OnEnable() { Events().SubscribeTo<PlayerStatsDieEvent>(this, &FPDieController::StartDeath); }

void FPDieController::OnDisable() { Events().UnSubscribeTo<PlayerStatsDieEvent>(this, &FPDieController::StartDeath); }

void FPDieController::StartDeath() {
    CryOut(Owner());
    // The harvester first: it switches the collision back on as it ends.
    SwitchOff<PlayerAutoHarvester, CharacterController>(Owner());
    SimpleUI::CloseAll();
    Node& camera = Camera::Main()->Owner();
    // Read before the change of parent, which could alter it. The camera takes the place of the
    // death transform but goes on looking where the player looked.
    const Quat view = camera.Rotation();
    camera.SetParent(_deathCameraTransform);
    camera.SetPose({_deathCameraTransform->Position(), view});
    Owner().Require<SharedLogicPlayerStats>().HeroDie();
    SwitchOff<FPCharacterAttacker, FirstPersonControl>(Owner());
    SwitchOffColliders(Owner());
}

void DeadPlayer::Spawn(const PlayerDieInfo& death) {
    // There is nothing in it until the player has chosen how to come back.
    if (death.NotFinished) return;
    const Vec3 place = death.DieCoords.ToVector3();
    // From a little above the feet, which may be level with the ground.
    const auto ground = Physics::Raycast({place + Axis::Up * 0.5f, -Axis::Up});
    // When the ray meets nothing, the corpse lies at the recorded place itself.
    Instantiate<DeadPlayer>("Player/DeadCharacter", Pose{ground ? ground->point : place, Quat()})
        .Setup(death.InventoryId);
}

void DeadPlayer::Setup(int inventoryId) { _boxInteraction = Remains::Offer(Owner(), inventoryId, "player_corpse_key"); }

void DeadPlayer::OnEnable() {
    if (HasGame()) Rules<IslandObjectsModule>().OnDeathRegistration.Add(this, &DeadPlayer::DestroyThis);
}

void DeadPlayer::OnDisable() {
    if (HasGame()) Rules<IslandObjectsModule>().OnDeathRegistration.Remove(this);
}

void DeadPlayer::OnFrame() {
    // There is nothing to watch until `Setup` has offered the box.
    if (!_boxInteraction) return;
    if (_boxInteraction->WasInteracted() && !std::exchange(_alreadyInteracted, true))
        Owner().Require<MiniMapReceiver>().UnenablePointer();
    if (!Remains::IsPickedClean(_boxInteraction->Id)) return;
    Rules<StoragesModule>().UnRegisterStorage(_boxInteraction->Id);
    Rules<IslandObjectsModule>().SetDieInfoNull();
    DestroyThis();
}

// Also runs when a death is registered, and then leaves the storage and the death record alone.
// Only the emptied corpse in `OnFrame` clears those, before it comes here.
void DeadPlayer::DestroyThis() {
    Remains::Close(Owner());
    Destroy();
}

} // namespace mt
