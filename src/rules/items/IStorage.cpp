/*
 * Answers questions about a list of slots by walking GetAllElements from the front, so that
 * storages share one set of rules for counting, room and search, and changes no slot itself.
 */
#include "rules/items/IStorage.h"

#include <algorithm>

#include "rules/design/Definitions.h"
#include "rules/design/IdHash.h"

namespace mt {
namespace {

template <class Predicate>
int FirstIndex(const std::vector<SharedStack>& slots, Predicate predicate) {
    const auto found = std::ranges::find_if(slots, predicate);
    return found == slots.end() ? -1 : static_cast<int>(found - slots.begin());
}

} // namespace

SharedStack IStorage::GetAt(int index) const {
    const auto& slots = GetAllElements();
    if (index < 0 || index >= std::ssize(slots))
        throw Error("index is out of range: no slot {} among {}", index, slots.size());
    return slots[index];
}

int IStorage::Count(std::string_view id) const {
    const int32_t hash = IdHash(id);
    int count = 0;
    for (const SharedStack& slot : GetAllElements())
        if (slot->ItemHash == hash) count += slot->Count;
    return count;
}

int IStorage::FreeCountFor(std::string_view id) const {
    const int32_t hash = IdHash(id);
    const int capacity = GameItemsStack::CapacityFor(Definitions::Item(id));
    int room = 0;
    for (const SharedStack& slot : GetAllElements()) {
        // Emptiness is tested first, so a slot with count 0 offers a whole stack whatever item it
        // names. With a stack size of 10, an empty slot and a stack of 7 give 13.
        if (slot->IsEmpty())
            room += capacity;
        else if (slot->ItemHash == hash)
            room += slot->Room();
    }
    return room;
}

int IStorage::GetFreeStacksCount() const {
    // The member is called through each shared pointer, which relies on slots never being null.
    return static_cast<int>(std::ranges::count_if(GetAllElements(), &GameItemsStack::IsEmpty));
}

int IStorage::GetFreeStackIndex() const { return FirstIndex(GetAllElements(), &GameItemsStack::IsEmpty); }

int IStorage::GetIndexOf(std::string_view id) const {
    return FirstIndex(GetAllElements(), [id](const SharedStack& slot) { return slot->Holds(id); });
}

} // namespace mt
