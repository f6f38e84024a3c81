/*
 * Keeps a resource node's remaining hits and its saved state in step. SetState loads the design
 * values and decides whether a used-up node stands again; Extract then counts down with each hit,
 * and the last one leads to Finish, which saves the loss, resolves the drop and removes the node.
 */
#include "actors/nodes/InteractableIslandObject.h"

#include "actors/audio/IslandObjectSoundController.h"
#include "actors/interactions/ChopInteraction.h"
#include "actors/nodes/IDestoryable.h"
#include "core/SharedTime.h"
#include "host/Game.h"
#include "kit/minimap/MiniMapReceiver.h"
#include "rules/design/Definitions.h"
#include "rules/design/IslandMap.h"
#include "rules/design/WorldRecords.h"
#include "rules/player/ExperienceModule.h"
#include "rules/world/IslandObjectsInteractionResolver.h"
#include "rules/world/IslandObjectsModule.h"

namespace mt {

void InteractableIslandObject::SetState(const IslandObjectConfig& config, const SharedIslandObject& record) {
    const auto& design = Definitions::Require<IslandPrefabs>(config.ConfigID);
    _chopCount = design.ChopCount;
    _expCount = design.ExpForChop;
    _durabilityCost = design.DurabilityCost;
    _id = config.ConfigID;
    _index = config.ObjectID;
    _objectHash = config.ComputeHash();
    _isRenewable = config.IsRenewable;

    // A live record needs no change. A used-up one is either saved as alive again or its node is
    // removed right here.
    if (record->IsAlive) return;
    if (_isRenewable && CanRenewByTime(config))
        Register(true);
    else
        Owner().Destroy();
}

bool InteractableIslandObject::CanRenewByTime(const IslandObjectConfig& config) const {
    const auto island = Rules<IslandObjectsModule>().GetIslandInfo(Scene::ActiveName());
    if (!island) return false;
    const int64_t* usedUpAt = Find(island->RenewableObjectsTimestamps, _index);
    // A node without a timestamp counts as grown back. With a TimeToRenew of 600 and a timestamp
    // of 1000, it is still gone at 1599 and back at 1600.
    return !usedUpAt || SharedTime::GetTimestamp() - *usedUpAt >= config.TimeToRenew;
}

void InteractableIslandObject::Register(bool isAlive) {
    const IslandObject record{.Id = _index, .IsAlive = isAlive, .Hash = _objectHash};
    Rules<IslandObjectsModule>().UpdateObjectInfo(Scene::ActiveName(), _index, std::make_shared<IslandObject>(record),
                                                  _isRenewable);
}

bool InteractableIslandObject::CanDropBePickuped() const {
    return Rules<IslandObjectsInteractionResolver>().CanBeDropPickupedToInventory(_id);
}

void InteractableIslandObject::Extract() {
    if (_chopCount <= 0) return;
    PlaySoundOf(Owner(), SoundType::Extract);
    --_chopCount;
    Rules<ExperienceModule>().AddXPByReason(_expCount);
    // With a count of 3, the third call pays its experience first and then finishes the node; a
    // fourth would return at the top.
    if (_chopCount == 0) Finish();
}

void InteractableIslandObject::Finish() {
    // The chop is stopped while the node still exists, so that the player gets the earlier weapon
    // and the controls back.
    if (const auto chop = Owner().Get<ChopInteraction>()) {
        chop->Stop();
        chop->OnFinish();
    }
    Register(false);
    Rules<IslandObjectsInteractionResolver>().OnFinishInteractWith(_id);

    // A destroyer may take its time, as TreeBreaker does, so the node must stop being selectable,
    // and leave the harvester's choice, before it starts.
    for (const auto& interaction : Owner().GetAll<AbstractInteraction>()) interaction->SetEnabled(false);
    if (const auto marker = Owner().Get<MiniMapReceiver>()) marker->SetEnabled(false);
    if (const auto destroyer = Owner().Get<IDestoryable>())
        destroyer->DestroyThis();
    else
        Owner().Destroy();
}

void InteractableIslandObject::OnDisable() { OnGone->Raise(); }

} // namespace mt
