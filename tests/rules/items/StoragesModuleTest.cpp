/*
 * Checks moves of items between registered storages, the player's inventory included, and what
 * those moves report. Tests fill chests through fixture helpers, move items with Swap, AddFrom or
 * the take-all calls, and compare the contents as text with the number of units counted as got.
 * Some hook listeners that change storages themselves, since notices run inside the move that
 * caused them.
 */
#include "rules/ItemsTest.h"

namespace mt::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::StartsWith;

class Moves : public ItemsTest {
public:
    /// As a quest would, at the first thing that the player gets.
    void PayRopeOnFirstGet() {
        auto& statistics = Get<StatisticModule>();
        statistics.onStatsChanged.Add(this, [&] {
            // The listener comes off before it adds the rope, because that add changes the
            // statistics too and would call it again.
            statistics.onStatsChanged.Remove(this);
            // The analyzer supposes, wrongly, that `this` may be null once the listener is removed.
            // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
            Inventory().Add("res_rope", 4);
        });
    }
};

TEST_F(Moves, RegisteredStoragesTakeTheLowestFreeId) {
    for (const int id : {2, 3, 4, 5}) EXPECT_EQ(Chest({{"res_wood", 1}}), id);
    Storages().UnRegisterStorage(4);
    Storages().UnsubscribeToChange(this, &Moves::PayRopeOnFirstGet, 4);
    EXPECT_THROW(Storages().GetById(4), Error);
    Reload();

    Inventory().Add("res_wood", 1);
    EXPECT_TRUE(Storages().IsEmpty(InventoryId));
    EXPECT_FALSE(Storages().IsEmpty(5));
    // The gap at 4 outlives the reload and is filled before 6 is given out.
    EXPECT_EQ(Storages().RegisterStorage(1), 4);
}

TEST_F(Moves, AUnitCountsAsGotOnlyOnce) {
    const int chest = Chest({{"res_wood", 5}});
    Storages().Swap(chest, InventoryId, 0, 3);
    EXPECT_EQ(Counted(ActionType::Get, "res_wood"), 5);

    Storages().Swap(InventoryId, chest, 3, 1);
    Storages().Add(chest, "res_wood", 2);
    Reload();
    // The chest stack holds 5 units already got and 2 new ones, a split that the save keeps, so
    // taking all 7 raises the count by just 2.
    Storages().TakeAllFromToPlayerInventory(chest);
    EXPECT_EQ(Contents(InventoryId), "res_wood 7");
    EXPECT_EQ(Counted(ActionType::Get, "res_wood"), 7);
}

TEST_F(Moves, EqualItemsMergeWithoutCounting) {
    Inventory().Add("res_wood", 3);
    Inventory().Add("tool_axe", 1, 0, 0.3f);
    const int chest = Chest({{"res_wood", 9}, {"tool_axe", 1}});
    // Of the 9 wood, 7 fill the stack to 10 and 2 stay in the chest. The two axes stay where they
    // are, although their durabilities differ.
    Storages().Swap(chest, InventoryId, 0, 0);
    Storages().Swap(chest, InventoryId, 1, 1);
    Storages().Swap(chest, chest, 0, 0);

    EXPECT_EQ(Contents(InventoryId), "res_wood 10, tool_axe 1 @30");
    EXPECT_EQ(Contents(chest), "res_wood 2, tool_axe 1 @100");
    EXPECT_EQ(Counted(ActionType::Get, "res_wood"), 3);
    EXPECT_EQ(Inventory().GetAt(0)->CollectedCount, 3);
    Reload();
    // Loading marks the whole inventory stack as collected, so the 7 merged units can no longer
    // count as got.
    EXPECT_EQ(Inventory().GetAt(0)->CollectedCount, 10);
}

TEST_F(Moves, ListenersSeeAnExchangeOnlyWhenBothSlotsAreWritten) {
    Inventory().Add("tool_axe", 1, 0, 0.3f);
    const int chest = Chest({{"res_stone", 6}});
    std::vector<std::string> seen;
    const auto look = [&] { seen.push_back(Contents(InventoryId) + " | " + Contents(chest)); };
    Storages().SubscribeToChange(this, look, InventoryId);
    Storages().SubscribeToChange(this, look, chest);
    Get<StatisticModule>().onStatsChanged.Add(this, look);

    Storages().Swap(InventoryId, chest, 0, 0);
    // The two storage listeners and the statistics listener look once each. Three equal entries
    // mean that none of them ran between the two writes.
    EXPECT_EQ(seen, std::vector<std::string>(3, "res_stone 6 | tool_axe 1 @30"));
}

TEST_F(Moves, ARewardPaidForGettingAnItemIsNotOverwrittenByIt) {
    const int chest = Chest({{"res_wood", 5}, {"tool_axe", 1}});
    PayRopeOnFirstGet();
    // The wood has to be in slot 0 before the statistics change; otherwise the rope could be put
    // there and then lost.
    Storages().Swap(chest, InventoryId, 0, 0);
    EXPECT_EQ(Contents(InventoryId), "res_wood 5, res_rope 4");

    Inventory().RemoveAt(1);
    PayRopeOnFirstGet();
    Storages().TakeAllFromConcreteStackToPlayerInventory(chest, 1);
    EXPECT_EQ(Contents(InventoryId), "res_wood 5, tool_axe 1 @100, res_rope 4");
}

TEST_F(Moves, WhatDoesNotFitStaysBehind) {
    Inventory().Add("res_ore", 13);
    LeaveFreeSlots(2);
    const int rack = Chest({{"tool_axe", 3}});
    Storages().TakeAllFromToPlayerInventory(rack);
    Storages().AddFrom(rack, InventoryId, 2);
    EXPECT_EQ(Contents(rack), "-, -, tool_axe 1 @100");
    EXPECT_EQ(Counted(ActionType::Get, "tool_axe"), 2);

    const int chest = Chest({{"res_ore", 12}});
    // The 13 ore in the inventory have room for 7 more, so 5 of the 12 stay.
    Storages().AddFrom(chest, InventoryId, 0);
    EXPECT_EQ(Contents(chest), "res_ore 5");
    EXPECT_THAT(Contents(InventoryId), StartsWith("res_ore 20,"));
    EXPECT_EQ(Counted(ActionType::Get, "res_ore"), 20);
}

TEST_F(Moves, AListenerMayUnregisterTheStorageItHearsFrom) {
    const int corpse = Chest({{"res_wood", 5}});
    Storages().SubscribeToChange(
        this, [&] { Storages().UnRegisterStorage(corpse); }, corpse);
    // Looking up an unregistered id throws, so the move must not fetch the corpse again by id once
    // its listener has run.
    Storages().AddFrom(corpse, InventoryId, 0);
    EXPECT_EQ(Contents(InventoryId), "res_wood 5");
    EXPECT_FALSE(Storages().Contains(corpse));
}

TEST_F(Moves, TheInventoryAnnouncesUnitsAndChecksItsArguments) {
    const auto& added = Collect<PlayerInventoryItemAddEvent>();
    const auto& removed = Collect<PlayerInventoryItemRemovedEvent>();
    LeaveFreeSlots(9);
    // Nine free slots of 10 take 90 of the 95 units. The 20 passed as collected are left out of
    // the count, which gives 70.
    EXPECT_EQ(Inventory().Add("res_wood", 95, 20), 90);
    Inventory().RemoveOneAt(1);
    Inventory().Remove("res_wood", 9);

    EXPECT_EQ(Counted(ActionType::Get, "res_wood"), 70);
    EXPECT_THAT(added, ElementsAre(FieldsAre("trinket", 5), FieldsAre("res_wood", 90)));
    // Remove takes its 9 units without this event; the single entry comes from RemoveOneAt.
    EXPECT_THAT(removed, ElementsAre(FieldsAre("res_wood", 1)));

    EXPECT_THROW(Inventory().Add("res_wood", 1, 2), Error);
    EXPECT_THROW(Inventory().SetAt(1, "res_wood", 11, 0, 0), Error);
    EXPECT_THROW(Inventory().SetAt(1, "res_wood", 1, 2, 0), Error);
    // 90 less 1 less 9 is 80, so the three refused calls changed nothing.
    EXPECT_EQ(Inventory().Count("res_wood"), 80);
}

} // namespace
} // namespace mt::test
