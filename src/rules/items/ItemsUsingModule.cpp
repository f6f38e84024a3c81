/*
 * Turns the use of a slot into the action that suits the kind of its item. Gear goes to
 * EquipmentModule and consumables to PlayerStatsModule, while coins, marks and loot boxes are
 * credited to their own module before a unit leaves the slot. The kinds are tried in order, and
 * the first match wins.
 */
#include "rules/items/ItemsUsingModule.h"

#include "rules/design/Definitions.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/PlayerStatsModule.h"

namespace mt {

void ItemsUsingModule::UseItem(int inventorySource, int slotId) {
    auto& storages = Get<StoragesModule>();
    // Item throws for a slot with no item. The reference leads to the catalogue, not the slot, so
    // item.Id stays readable while the slot changes.
    const GameItem& item = storages.GetAt(inventorySource, slotId)->Item();

    if (item.Is<ToolsGameItem>()) {
        Get<EquipmentModule>().EquipWeapon(inventorySource, slotId);
    } else if (const auto* armor = item.As<ArmorDef>()) {
        Get<EquipmentModule>().EquipArmor(inventorySource, slotId, armor->Type);
    } else if (item.Is<Consumables>()) {
        Get<PlayerStatsModule>().UseConsumables(inventorySource, slotId);
    } else if (item.Is<BagDef>()) {
        Get<EquipmentModule>().EquipBug(inventorySource, slotId);
    } else if (item.Is<CoinsDef>()) {
        Get<MoneyModule>().AddMoney(1);
        storages.RemoveOneAt(inventorySource, slotId);
    } else if (item.Is<BlackMarkDef>()) {
        // The unit is spent only if AddMark reports success.
        if (Get<BlackMarkModule>().AddMark(1)) storages.RemoveOneAt(inventorySource, slotId);
    } else if (item.Is<LootBoxItem>()) {
        Get<MailStorageModule>().AddLootbox(item.Id, 1, "LootboxFromInventory", true, -1);
        storages.RemoveOneAt(inventorySource, slotId);
    } else {
        throw Error("{} has no use", item.Id);
    }
}

bool ItemsUsingModule::CanUse(std::string_view itemId) {
    const auto* item = Definitions::TryGet<GameItem>(itemId);
    // Keep this list in step with the branches of UseItem; IUsable stands for tools and
    // consumables. An unknown id gives false instead of throwing.
    return item && (item->Is<IUsable>() || item->Is<ArmorDef>() || item->Is<BagDef>() || item->Is<CoinsDef>() ||
                    item->Is<BlackMarkDef>() || item->Is<LootBoxItem>());
}

} // namespace mt
