/*
 * Finds the container behind a storage id and moves items between containers. The inventory and
 * the equipment are modules of their own, while the other containers live in this module's map.
 * Operations take a shared pointer from `Hold`, so a storage outlives a listener that unregisters
 * it halfway. Moves split by stack size: stackable items travel by count into whatever room there
 * is, others need a free slot.
 */
#include "rules/items/StoragesModule.h"

#include <algorithm>

#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"

namespace mt {
namespace {

// Units leave their slot before they arrive, so that the target's listeners never see them twice.

bool MoveStackable(GameItemsStack& slot, IStorage& target) {
    const std::string& id = slot.ItemId();
    // Of 30 units, 12 of them collected, with room for 20, this moves 20 and passes on 12 as
    // collected.
    const int count = std::min<int>(slot.Count, target.FreeCountFor(id));
    const int collected = std::min<int>(count, slot.CollectedCount);
    slot.RemoveCount(count);
    return target.Add(id, count, collected) > 0;
}

bool MoveSingle(GameItemsStack& slot, IStorage& target) {
    const int free = target.GetFreeStackIndex();
    // Refused before the slot is touched, so a failed move leaves the unit where it was.
    if (free < 0) return false;
    // A copy, because the id, the collected count and the durability are still needed once the
    // slot has given up its unit.
    const GameItemsStack unit = slot;
    slot.RemoveOne();
    target.SetAt(free, unit.ItemId(), 1, std::min<int>(unit.CollectedCount, 1), unit.Durability());
    return true;
}

bool Take(const SharedStack& slot, IStorage& target) {
    // Comes first, so that the stack size is only asked of a slot that holds something.
    if (slot->IsEmpty()) return false;
    return slot->Item().StackSize > 1 ? MoveStackable(*slot, target) : MoveSingle(*slot, target);
}

} // namespace

IStorage& StoragesModule::GetPlayerInventory() const { return Get<PlayerInventoryModule>(); }

int StoragesModule::RegisterStorage(int capacity) {
    // The first gap is taken: with 2, 3 and 5 in use, the new id is 4.
    int id = FirstRegisteredId;
    while (Contains(id)) ++id;
    State.Storages.emplace(id, std::make_shared<GameItemStorage>(GameItemStorage::CreateByCapacity(capacity)));
    return id;
}

bool StoragesModule::IsEmpty(int id) const {
    // The test for the id must stay in front, because `GetAllElements` throws for an unknown one.
    return !Contains(id) || std::ranges::all_of(GetAllElements(id), &GameItemsStack::IsEmpty);
}

void StoragesModule::Resize(int id, int newSize) {
    if (const auto* storage = Find(State.Storages, id)) (*storage)->Resize(newSize);
}

int StoragesModule::Add(int storageId, std::string_view item, int count, int collectedCount, float durabilityMult) {
    // The temporary pointer lasts until the call has returned, and so keeps the storage alive for
    // its listeners.
    return Hold(storageId)->Add(item, count, collectedCount, durabilityMult);
}

void StoragesModule::Remove(int storageId, std::string_view id, int count) { Hold(storageId)->Remove(id, count); }
void StoragesModule::RemoveAt(int storageId, int index, bool silence) { Hold(storageId)->RemoveAt(index, silence); }
void StoragesModule::RemoveOneAt(int storageId, int index) { Hold(storageId)->RemoveOneAt(index); }
void StoragesModule::Separate(int storageId, int index) { Hold(storageId)->Separate(index); }

void StoragesModule::Swap(int storageindexFrom, int storageIndexTo, int from, int to) {
    const auto source = Hold(storageindexFrom);
    const auto target = Hold(storageIndexTo);
    const SharedStack dragged = source->GetAt(from);
    const SharedStack hit = target->GetAt(to);
    // Slots are compared by pointer, so this is a stack dropped on itself.
    if (dragged == hit) return;

    if (!dragged->IsEmpty() && hit->Holds(dragged->ItemId())) {
        // Only what the target accepted is taken away: 8 units dragged onto a stack with room for
        // 5 leave 3 behind.
        dragged->RemoveCount(hit->Add(dragged->Count, dragged->CollectedCount));
    } else {
        // Both slots are filled before either `AfterPlace`, so each of those calls finds the
        // exchange complete. An empty target slot takes this path too, which makes it a plain
        // move.
        source->Place(from, *hit);
        target->Place(to, *dragged);
        source->AfterPlace(*hit);
        target->AfterPlace(*dragged);
    }
    source->InvokeChange();
    target->InvokeChange();
}

void StoragesModule::AddFrom(int fromIndex, int toIndex, int indexOfStack) {
    const auto source = Hold(fromIndex);
    const auto target = Hold(toIndex);
    const SharedStack slot = source->GetAt(indexOfStack);
    if (slot->IsEmpty()) return;

    if (slot->Item().StackSize > 1) {
        if (!MoveStackable(*slot, *target)) return;
        // The slot is fetched again, since a listener may have put something else there during the
        // move.
        if (source->GetAt(indexOfStack)->IsEmpty()) source->RemoveAt(indexOfStack);
    } else {
        const int free = target->GetFreeStackIndex();
        if (free < 0) return;
        // Exchanging with a free slot carries the whole stack over.
        Swap(fromIndex, toIndex, indexOfStack, free);
    }
    source->InvokeChange();
}

void StoragesModule::TakeAllFromToPlayerInventory(int storageId) {
    // Moving the inventory into itself could find room on each pass and never end.
    if (storageId == PlayerInventoryModule::PlayerInventoryId) return;
    const auto source = Hold(storageId);
    // What arrives can make room: a quest may pay a bag.
    for (bool moved = true; moved;) {
        moved = false;
        // The size is read on each step, because listeners may resize the source while it is being
        // emptied.
        for (int i = 0; i < std::ssize(source->GetAllElements()); ++i)
            moved |= Take(source->GetAt(i), GetPlayerInventory());
    }
    source->InvokeChange();
}

void StoragesModule::TakeAllFromConcreteStackToPlayerInventory(int storageId, int stackIndex) {
    if (storageId == PlayerInventoryModule::PlayerInventoryId) return;
    const auto source = Hold(storageId);
    const SharedStack slot = source->GetAt(stackIndex);
    if (slot->IsEmpty()) return;
    Take(slot, GetPlayerInventory());
    source->InvokeChange();
}

std::shared_ptr<IStorage> StoragesModule::Hold(int id) const {
    auto storage = TryHold(id);
    if (!storage) throw Error("no storage has the id {}", id);
    return storage;
}

std::shared_ptr<IStorage> StoragesModule::TryHold(int id) const {
    if (id == PlayerInventoryModule::PlayerInventoryId) return SharedLogic.Share<PlayerInventoryModule>();
    if (id == EquipmentModule::EquipModuleStorageIndex) return SharedLogic.Share<EquipmentModule>();
    // The caller gets a second owner of the storage, so erasing it from the map does not destroy
    // it under a running move.
    const auto* storage = Find(State.Storages, id);
    return storage ? *storage : nullptr;
}

} // namespace mt
