/*
 * Puts items into the slots already marked as collected, and reports to the statistic only the
 * units that were not collected before. Each path validates first, then changes the slots, and
 * counts at the end.
 */
#include "rules/items/CarriedStorage.h"

#include "rules/design/Definitions.h"
#include "rules/player/StatisticModule.h"

namespace mt {
namespace {

void CheckCollected(int count, int collectedCount) {
    if (collectedCount > count) throw Error("collectedCount is out of range: {} of {} units", collectedCount, count);
}

} // namespace

int CarriedStorage::Add(std::string_view item, int count, int collectedCount, float durabilityMult) {
    CheckCollected(count, collectedCount);
    const int added = _slots.Add(item, count, count, durabilityMult);
    // Units already collected are taken to go in first. Of 5 units with 2 collected, 3 are counted
    // if all fit. If only 1 fits, the difference is -1 and `CountGet` ignores it.
    CountGet(item, added - collectedCount);
    return added;
}

void CarriedStorage::SetAt(int index, std::string_view item, int count, int collectedCount, int durability) {
    if (count > Definitions::Item(item).StackSize) throw Error("item is out of range: {} of {} in a slot", count, item);
    CheckCollected(count, collectedCount);
    _slots.SetAt(index, item, count, count, durability);
    CountGet(item, count - collectedCount);
}

void CarriedStorage::MarkAllCollected() {
    for (const SharedStack& slot : _slots.Stacks) slot->CollectedCount = slot->Count;
}

void CarriedStorage::Place(int index, const GameItemsStack& contents) {
    // Only a copy is marked. The original keeps its collected count, from which `AfterPlace` works
    // out how many units are new.
    GameItemsStack collected = contents;
    collected.CollectedCount = collected.Count;
    _slots.Place(index, collected);
}

void CarriedStorage::AfterPlace(const GameItemsStack& contents) {
    CountGet(contents.ItemId(), contents.Count - contents.CollectedCount);
}

void CarriedStorage::CountGet(std::string_view item, int units) {
    if (units > 0) _core.Get<StatisticModule>().StoreStatitic(ActionType::Get, item, units);
}

} // namespace mt
