/*
 * Holds a list of shared slots and changes them either in place, as adding and taking units do, or
 * by putting in a new slot object, as Place does. Whoever keeps an old slot pointer sees the first
 * kind of change and misses the second. Signals go out after the slots are written, so listeners
 * find the finished state.
 */
#include "rules/items/GameItemStorage.h"

#include <algorithm>

#include "rules/design/Definitions.h"
#include "rules/design/IdHash.h"

namespace mt {
namespace {

// Capped while still a float, so a huge product cannot overflow the int. An item without
// durability gets 0.
int NewDurability(const GameItem& item, float multiplier) {
    const auto* durable = item.As<IDurabityble>();
    const float durability = durable ? static_cast<float>(durable->GetDurability()) * multiplier : 0;
    return durability > 0 ? static_cast<int>(std::min<float>(durability, GameItemsStack::MaxDurability)) : 0;
}

} // namespace

GameItemStorage GameItemStorage::CreateByCapacity(int capacity) {
    GameItemStorage storage;
    storage.MaxCapacity = capacity;
    storage.FillUp();
    return storage;
}

int GameItemStorage::Add(std::string_view item, int count, int collectedCount, float durabilityMult) {
    const auto* definition = Definitions::TryGet<GameItem>(item);
    if (!definition) throw Error("item {}", item);

    const int32_t hash = IdHash(item);
    int added = 0;
    // Collected units are spent first across all slots: for 5 units with 3 collected, a slot that
    // takes 2 leaves 3 and 1 for the next. The second number may fall below 0, which Add clamps.
    const auto fill = [&](GameItemsStack& slot) { added += slot.Add(count - added, collectedCount - added); };
    if (definition->StackSize > 1) {
        for (const SharedStack& slot : Stacks)
            if (slot->ItemHash == hash) fill(*slot);
    }
    for (const SharedStack& slot : Stacks) {
        if (added >= count) break;
        if (!slot->IsEmpty()) continue;
        *slot = {.ItemHash = hash, .DurabilityValue = NewDurability(*definition, durabilityMult)};
        fill(*slot);
    }

    if (added > 0) {
        OnItemAdd.Raise(definition->Id, added);
        OnStorageChange.Raise();
    }
    return added;
}

void GameItemStorage::SetAt(int index, std::string_view item, int count, int collectedCount, int durability) {
    const SharedStack slot = GetAt(index);
    // The id comes first, since Add asks the item for its room. Add also builds on the present
    // count, so an occupied slot would keep its old units under the new id.
    slot->SetItemId(Definitions::Item(item).Id);
    slot->SetDurability(durability);
    slot->Add(count, collectedCount);
    OnStorageChange.Raise();
}

void GameItemStorage::Remove(std::string_view id, int count) {
    if (Count(id) < count) throw Error("id is out of range: there are {} of {}, not {}", Count(id), id, count);

    std::vector<GameItemsStack*> holders;
    for (const SharedStack& slot : Stacks)
        if (slot->Holds(id)) holders.push_back(slot.get());
    // Ascending and stable, so equal slots go in list order. Removing 3 from stacks of 5 and 2
    // empties the 2 and takes 1 from the 5.
    std::ranges::stable_sort(holders, {}, [](const GameItemsStack* slot) -> int {
        return slot->As<IDurabityble>() ? slot->Durability() : slot->Count;
    });
    for (GameItemsStack* slot : holders) {
        const int taken = std::min<int>(count, slot->Count);
        slot->RemoveCount(taken);
        count -= taken;
    }
    OnStorageChange.Raise();
}

void GameItemStorage::RemoveAt(int index, bool silence) {
    const SharedStack old = GetAt(index);
    ClearAt(index);
    if (silence) return;
    if (!old->IsEmpty()) OnItemRemoved.Raise(old->ItemId(), old->Count);
    OnStorageChange.Raise();
}

void GameItemStorage::RemoveOneAt(int index) {
    const SharedStack slot = GetAt(index);
    if (slot->IsEmpty()) throw Error("index is out of range: slot {} is empty", index);
    const std::string& id = slot->ItemId();
    slot->RemoveOne();
    OnItemRemoved.Raise(id, 1);
    OnStorageChange.Raise();
}

void GameItemStorage::Separate(int index) {
    const SharedStack source = GetAt(index);
    const int free = GetFreeStackIndex();
    if (free < 0 || source->Count < 2) throw Error("index is out of range: slot {} cannot be split", index);

    GameItemsStack& half = *Stacks[free];
    half = {.ItemHash = source->ItemHash, .DurabilityValue = source->DurabilityValue};
    // An odd unit stays behind, and collected ones move first: 5 units with 3 collected become 2
    // with 2 collected and 3 with 1.
    source->RemoveCount(half.Add(source->Count / 2, source->CollectedCount));
    OnStorageChange.Raise();
}

void GameItemStorage::Resize(int newSize) {
    MaxCapacity = std::max(newSize, 0);
    if (std::ssize(Stacks) > MaxCapacity) Stacks.resize(MaxCapacity);
}

void GameItemStorage::FillUp() {
    while (std::ssize(Stacks) < MaxCapacity) Stacks.push_back(std::make_shared<GameItemsStack>());
}

void GameItemStorage::Place(int index, const GameItemsStack& contents) {
    // A slot that names an item but has count 0 is stored as a wholly blank one.
    Stacks.at(index) = std::make_shared<GameItemsStack>(contents.IsEmpty() ? GameItemsStack() : contents);
}

} // namespace mt
