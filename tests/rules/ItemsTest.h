#pragma once

#include "rules/RulesTest.h"
#include "rules/Slots.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/StatisticModule.h"

namespace mt::test {

/// For tests that move items about.
class ItemsTest : public RulesTest {
protected:
    static constexpr int InventoryId = PlayerInventoryModule::PlayerInventoryId;
    static constexpr int EquipmentId = EquipmentModule::EquipModuleStorageIndex;

    PlayerInventoryModule& Inventory() const { return Get<PlayerInventoryModule>(); }
    EquipmentModule& Equipment() const { return Get<EquipmentModule>(); }
    StoragesModule& Storages() const { return Get<StoragesModule>(); }

    std::string Contents(int storageId) const { return Describe(Storages().GetById(storageId)); }
    int Counted(ActionType type, std::string_view id) const {
        return Get<StatisticModule>().GetStatisticCount(type, id);
    }

    /// A storage with four slots, and units in it that were never the player's.
    int Chest(std::initializer_list<std::pair<std::string_view, int>> items) const {
        const int id = Storages().RegisterStorage(4);
        for (const auto& [item, count] : items) Storages().Add(id, item, count);
        return id;
    }

    /// Fills the inventory with trinkets, up to this many slots.
    void LeaveFreeSlots(int count) const {
        while (Inventory().GetFreeStacksCount() > count) Inventory().Add("trinket", 5);
    }
};

} // namespace mt::test
