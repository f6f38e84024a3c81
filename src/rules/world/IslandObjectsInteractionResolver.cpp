/*
 * Pays out what the player gains on an island: a node's rolled drop goes into the inventory and a
 * chest's contents into the mail storage, with statistics and notices along the way. The check for
 * room looks only at the likeliest item, so it does not promise that a whole rolled drop will fit.
 */
#include "rules/world/IslandObjectsInteractionResolver.h"

#include "rules/Ports.h"
#include "rules/design/Definitions.h"
#include "rules/design/WorldRecords.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/items/DropModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/StatisticModule.h"

namespace mt {

void IslandObjectsInteractionResolver::OnFinishInteractWith(std::string_view objectId) {
    const auto& node = Definitions::Require<IslandPrefabs>(objectId);
    auto& statistics = Get<StatisticModule>();
    for (const auto& [item, count, durability] : Get<DropModule>().GetDrop(node.DropId).Items) {
        // May be less than count. With 3 of 5 added, 3 are recorded as harvested, and one notice
        // reports 3 while another reports the missing 2; with none added, only the second notice
        // appears.
        const int added = Get<PlayerInventoryModule>().Add(item, count, 0, durability);
        if (added > 0) statistics.StoreStatitic(ActionType::Harvest, item, added);
        if (added > 0)
            Ports::Screen->Notify({.formatKey = "added_key_format", .itemId = item, .count = added, .pickedUp = true});
        if (added < count)
            Ports::Screen->Notify(
                {.formatKey = "not_added_key_format", .itemId = item, .count = count - added, .pickedUp = true});
        if (added > 0)
            Ports::Analytics->OnInteracted(node.Id, item, added, Get<ExperienceModule>().GetLvl(),
                                           Ports::Screen->CurrentScene());
    }
    // Counted even when nothing fitted.
    statistics.StoreStatitic(ActionType::Interact, node.Id, 1);
    PushEvent(FinishInteractEvent{node.Id});
}

bool IslandObjectsInteractionResolver::CanBeDropPickupedToInventory(std::string_view objectId) {
    // The answer is worked out once for each node and kept as long as the module lives. It is
    // stored under node.Id but read under objectId, so the two must be equal.
    if (!_likeliestDrops.contains(objectId)) {
        const auto& node = Definitions::Require<IslandPrefabs>(objectId);
        _likeliestDrops.emplace(node.Id, Get<DropModule>().GetMostPossibleItemIdInDrop(node.DropId));
    }
    return Get<PlayerInventoryModule>().FreeCountFor(_likeliestDrops.at(objectId)) > 0;
}

void IslandObjectsInteractionResolver::DropFromObjectStorageToMailStorage(int storageId) {
    // Goes over a copy of the list, so changes to the storage's own list during the loop cannot
    // invalidate it.
    for (const SharedStack& stack : std::vector(Get<StoragesModule>().GetAllElements(storageId))) {
        if (stack->IsEmpty()) continue;
        const std::string& item = stack->ItemId();
        const int count = stack->Count;
        Get<MailStorageModule>().AddItem(item, count, "Chest", false, MailStorageModule::Forever);
        Get<StatisticModule>().StoreStatitic(ActionType::Get, item, count);
        Ports::Screen->Notify({"placed_to_mail_storage_key_format", item, count, /*showsName=*/false});
    }
}

} // namespace mt
