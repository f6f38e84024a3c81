/*
 * Checks a storage of item stacks by calling it directly: adding, removing, splitting, and reading
 * its stored form. The fixture makes a three-slot storage and hangs listeners on it that write
 * unit and change notices into one list, so a test can check the slots as well as the order of the
 * notices. How units stack comes from item definitions, which two tests extend with an item of
 * their own.
 */
#include "core/Hex.h"
#include "core/serialization/Serializer.h"
#include "rules/Slots.h"
#include "rules/TestDesign.h"
#include "rules/design/Definitions.h"
#include "rules/items/GameItemStorage.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

class Storage : public testing::Test, public Tracked {
protected:
    Storage() {
        // The listeners share one vector, so its order shows that the unit notice comes before the
        // plain change notice of the same call.
        storage.OnItemAdd.Add(this, [this](auto id, int count) { calls.push_back(fmt::format("+{} {}", count, id)); });
        storage.OnItemRemoved.Add(this, [this](auto id, int n) { calls.push_back(fmt::format("-{} {}", n, id)); });
        storage.AddListener(this, [this] { calls.emplace_back("change"); });
    }

    std::pair<int, int> CountAndCollected(int index) const {
        return {storage.GetAt(index)->Count, storage.GetAt(index)->CollectedCount};
    }

    TestDesign design;
    GameItemStorage storage = GameItemStorage::CreateByCapacity(3);
    std::vector<std::string> calls;
};

TEST_F(Storage, AddsWhatFitsAndMarksTheFirstUnitsCollected) {
    // Slots of 10 take the 25 units as 10, 10 and 5. The 15 collected ones are dealt from the
    // first slot on, as 10, 5 and 0.
    EXPECT_EQ(storage.Add("res_wood", 25, 15), 25);
    EXPECT_THAT(CountAndCollected(0), Pair(10, 10));
    EXPECT_THAT(CountAndCollected(1), Pair(10, 5));
    EXPECT_THAT(CountAndCollected(2), Pair(5, 0));
    EXPECT_EQ(storage.FreeCountFor("res_wood"), 5);

    EXPECT_EQ(storage.Add("res_wood", 15), 5);
    EXPECT_EQ(storage.Add("res_wood", 1), 0);
    EXPECT_EQ(storage.Add("res_wood", -3), 0);
    EXPECT_THAT(calls, ElementsAre("+25 res_wood", "change", "+5 res_wood", "change"));
    EXPECT_EQ(ErrorOf([&] { storage.Add("unobtainium", 1); }), "item unobtainium");
}

TEST_F(Storage, TopsUpStacksBeforeItFillsEmptySlots) {
    storage.SetAt(0, "res_wood", 7, 0, 0);
    storage.SetAt(2, "res_wood", 9, 0, 0);
    // Slot 0 takes 3 units and slot 2 takes 1, so just the last unit opens slot 1.
    storage.Add("res_wood", 5);
    EXPECT_EQ(Describe(storage), "res_wood 10, res_wood 1, res_wood 10");
}

TEST_F(Storage, ASlotStopsAt255WhateverTheStackSize) {
    design.Add("GameItem", R"({"Id": "sand", "StackSize": 999})");
    EXPECT_EQ(storage.Add("sand", 300), 300);
    EXPECT_EQ(Describe(storage), "sand 255, sand 45");
}

// A slot counts in a byte: one unit past a full one must not wrap round to a slot with room.
TEST_F(Storage, ASlotGivesUpNoMoreUnitsThanItHolds) {
    design.Add("GameItem", R"({"Id": "sand", "StackSize": 999})");
    for (const int held : {1, 7, 255}) {
        GameItemsStack stack = GameItemsStack::Create(Definitions::Item("sand"), held);
        stack.CollectedCount = 1;
        const GameItemsStack before = stack;
        EXPECT_THROW(stack.RemoveCount(held + 1), Error) << held;
        EXPECT_EQ(stack, before) << held << ": a refused removal takes nothing";
        stack.RemoveCount(held);
        EXPECT_EQ(stack, GameItemsStack()) << held << ": taking the last unit clears the slot";
    }
}

TEST_F(Storage, DurableUnitsTakeASlotEach) {
    storage.Add("tool_axe", 2, 0, 0.755f);
    storage.Add("tool_axe", 2, 0, 3);
    // Durability is kept in hundredths with the fraction cut, so 0.755 reads 75, while 3 would be
    // 300 and stops at 255. The second add finds one free slot and places one of its two axes.
    EXPECT_EQ(Describe(storage), "tool_axe 1 @75, tool_axe 1 @75, tool_axe 1 @255");
    EXPECT_EQ(ErrorOf([] { GameItemsStack::Create(Definitions::Item("tool_axe"), 2); }), "durability stack must be 1");
}

TEST_F(Storage, RemovesFromTheSmallestStacksOrTheMostWornUnits) {
    for (const auto& [index, count] : {std::pair(0, 10), {1, 2}, {2, 5}})
        storage.SetAt(index, "res_stone", count, 0, 0);
    EXPECT_THROW(storage.Remove("res_stone", 18), Error);
    // The refused 18 took nothing from the 17 units held. These 3 empty the stack of 2 and then
    // take 1 from the stack of 5.
    storage.Remove("res_stone", 3);
    EXPECT_EQ(Describe(storage), "res_stone 10, -, res_stone 4");

    storage.Remove("res_stone", 14);
    for (const auto& [index, left] : {std::pair(0, 40), {1, 12}, {2, 12}}) storage.SetAt(index, "tool_axe", 1, 0, left);
    storage.Remove("tool_axe", 1);
    // Two axes tie at 12, and the one in the lower slot goes.
    EXPECT_EQ(Describe(storage), "tool_axe 1 @40, -, tool_axe 1 @12");
}

TEST_F(Storage, SplitsAStackWithItsCollectedUnitsLeavingFirst) {
    storage.SetAt(1, "res_wood", 7, 4, 0);
    // Half of 7 rounds down to 3 units for the new stack, which takes 3 of the 4 collected ones
    // and leaves 1.
    storage.Separate(1);
    EXPECT_THAT(CountAndCollected(0), Pair(3, 3));
    EXPECT_THAT(CountAndCollected(1), Pair(4, 1));

    // This split fills the last empty slot with 1 unit. Emptying slot 0 afterwards makes room
    // again, so the second refusal can come only from the single unit.
    storage.Separate(0);
    EXPECT_THROW(storage.Separate(1), Error) << "no empty slot";
    storage.RemoveAt(0);
    EXPECT_THROW(storage.Separate(2), Error) << "a single unit";
}

TEST_F(Storage, RemovingASlotReplacesItButTakingUnitsDoesNot) {
    storage.Add("res_wood", 11);
    const auto slots = storage.GetAllElements();
    calls.clear();

    storage.RemoveAt(0);
    storage.RemoveOneAt(1);
    EXPECT_THAT(calls, ElementsAre("-10 res_wood", "change", "-1 res_wood", "change"));
    // RemoveAt puts a new object in the slot, so an old pointer still shows 10 units. RemoveOneAt
    // changes the object in place, so its old pointer sees the slot emptied.
    EXPECT_NE(storage.GetAt(0), slots[0]);
    EXPECT_EQ(slots[0]->Count, 10);
    EXPECT_EQ(storage.GetAt(1), slots[1]);
    EXPECT_EQ(*slots[1], GameItemsStack());
    EXPECT_THROW(storage.RemoveOneAt(1), Error);
    EXPECT_THROW(storage.GetAt(3), Error);
}

TEST_F(Storage, ReadsItsStoredForm) {
    EXPECT_EQ(Serializer::Serialize(GameItemStorage::CreateByCapacity(1)), Hex("92 91 94 00 00 00 00 01"));

    // Durabilities of 300 and -5, the second in a slot with no collected count, and a slot that is nil.
    const auto read = Serializer::Deserialize<GameItemStorage>(Hex("92 93 94 07 02 CD 01 2C 01 93 07 01 FB C0 03"));
    // Durabilities outside a byte are clamped to 255 and 0, a missing collected count reads as 0,
    // and a nil slot becomes an empty stack.
    EXPECT_EQ(*read.GetAt(0), (GameItemsStack{7, 2, 255, 1}));
    EXPECT_EQ(*read.GetAt(1), (GameItemsStack{7, 1, 0, 0}));
    EXPECT_TRUE(read.GetAt(2)->IsEmpty());
}

} // namespace
} // namespace mt::test
