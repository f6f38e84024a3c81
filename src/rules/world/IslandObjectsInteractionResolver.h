#pragma once

#include "core/logic/ModuleBase.h"
#include "engine/base/OrderedMap.h"
#include "rules/EmptyState.h"

namespace mt {

struct FinishInteractEvent {
    /// Of the `IslandPrefabs` record.
    std::string ID;
};

/// Turns what the player has finished on an island into items.
class IslandObjectsInteractionResolver : public ModuleBase<EmptyState> {
public:
    using ModuleBase::ModuleBase;

    /// Rolls a node's drop into the inventory. What does not fit is lost.
    void OnFinishInteractWith(std::string_view objectId);
    /// Whether there is room for one of what the node usually gives.
    bool CanBeDropPickupedToInventory(std::string_view objectId);
    /// Copies a chest's contents to the inbox. The caller then unregisters the storage.
    void DropFromObjectStorageToMailStorage(int storageId);

private:
    OrderedMap<std::string, std::string> _likeliestDrops;
};

} // namespace mt
