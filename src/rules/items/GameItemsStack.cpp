/*
 * Keeps the count, the collected share and the durability of one slot in step as units come and
 * go. The stack size comes from the item, which is looked up in Definitions by its hash. Units go
 * in through Add, which takes what fits, and out through RemoveCount, which throws if asked for
 * too many.
 */
#include "rules/items/GameItemsStack.h"

#include <algorithm>

#include "rules/design/Definitions.h"
#include "rules/design/IdHash.h"

namespace mt {

GameItemsStack GameItemsStack::Create(const GameItem& item, int startSize) {
    GameItemsStack stack{.ItemHash = IdHash(item.Id),
                         .Count = static_cast<uint8_t>(std::clamp(startSize, 0, MaxCount))};
    if (const auto* durable = item.As<IDurabityble>()) {
        if (startSize > 1) throw Error("durability stack must be 1");
        stack.SetDurability(durable->GetDurability());
    }
    return stack;
}

int GameItemsStack::CapacityFor(const GameItem& item) { return std::clamp(item.StackSize, 0, MaxCount); }

const std::string& GameItemsStack::ItemId() const {
    static const std::string none;
    return ItemHash == 0 ? none : Item().Id;
}

void GameItemsStack::SetItemId(std::string_view id) { ItemHash = IdHash(id); }

const GameItem& GameItemsStack::Item() const { return Definitions::Item(ItemHash); }

void GameItemsStack::SetDurability(int durability) { DurabilityValue = std::clamp(durability, 0, MaxDurability); }

bool GameItemsStack::Holds(std::string_view id) const { return !IsEmpty() && ItemId() == id; }

// Floored at 0 because Create does not look at the stack size: 12 units of an item that stacks to
// 10 give 0, and the clamp in Add needs an upper bound that is not negative.
int GameItemsStack::Room() const { return std::max(CapacityFor(Item()) - Count, 0); }

int GameItemsStack::Add(int count, int collectedCount) {
    const int added = std::clamp(count, 0, Room());
    Count += added;
    CollectedCount += std::clamp(collectedCount, 0, added);
    return added;
}

void GameItemsStack::RemoveCount(int count) {
    if (count > Count) throw Error("count is out of range: the slot holds {} units, not {}", Count, count);
    if (count <= 0) return;
    Count -= count;
    // Collected units go first: taking 3 from 5 with 2 collected leaves 2 with none.
    CollectedCount -= std::min<int>(count, CollectedCount);
    if (Count == 0) Clear();
}

} // namespace mt
