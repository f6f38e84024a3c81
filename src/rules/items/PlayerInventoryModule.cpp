/*
 * Keeps the player's slots in one list, pockets first and the worn bag's slots after them, and
 * fits that list to the bag found in the equipment. The bag itself is not stored here: each
 * question about it goes through `WornBag`. Loading links the storage's signals to the module's
 * events first, then fits the slots. `OnBugChange` does the resizing, both on the bag's event and
 * when a read finds that the event is still to come.
 */
#include "rules/items/PlayerInventoryModule.h"

#include <algorithm>

#include "rules/design/Definitions.h"
#include "rules/items/EquipmentModule.h"

namespace mt {
namespace {

/// Where a bag's slots begin, after the pockets: the end while there are no more slots than pockets.
auto BagStart(const std::vector<SharedStack>& slots) {
    // With fewer than 10 slots, say 4, this is begin + 4, so the iterator never passes the end and
    // the bag's range is empty.
    return slots.begin() + std::min<std::ptrdiff_t>(PlayerInventoryModule::PocketSize, std::ssize(slots));
}

} // namespace

int PlayerInventoryModule::Add(std::string_view item, int count, int collectedCount, float durabilityMult) {
    const int added = CarriedStorage::Add(item, count, collectedCount, durabilityMult);
    // Checked after the add, because `EquipBug` takes the index of a slot that already holds the
    // bag. The index is looked up afresh, and a negative one means the bag is no longer there.
    if (added > 0 && Definitions::Item(item).Is<BagDef>() && !WornBag()) {
        if (const int index = GetIndexOf(item); index >= 0) Get<EquipmentModule>().EquipBug(PlayerInventoryId, index);
    }
    return added;
}

std::vector<SharedStack> PlayerInventoryModule::GetPocketElements() const {
    return {GetAllElements().begin(), BagStart(GetAllElements())};
}

std::optional<std::vector<SharedStack>> PlayerInventoryModule::GetBagElements() {
    const BagDef* bag = WornBag();
    if (!bag) return std::nullopt;
    // The listeners of the move that puts a bag on run before the bag's event.
    if (GetMaxCapacity() == PocketSize && bag->Capacity > 0) OnBugChange();
    // Taken only after a possible resize, which may invalidate iterators. The vector is a copy,
    // but its elements are the live slots.
    return std::vector<SharedStack>(BagStart(GetAllElements()), GetAllElements().end());
}

int PlayerInventoryModule::GetBugSize() const {
    const BagDef* bag = WornBag();
    return bag ? bag->Capacity : 0;
}

bool PlayerInventoryModule::CanRemoveBug() const {
    return std::ranges::all_of(BagStart(GetAllElements()), GetAllElements().end(), &GameItemsStack::IsEmpty);
}

bool PlayerInventoryModule::HasAll(const ItemCounts& items) const {
    return std::ranges::all_of(items, [this](const auto& item) { return Count(item.first) >= item.second; });
}

bool PlayerInventoryModule::AnyStackLessOrEqual(std::string_view itemId, int productValue) const {
    return std::ranges::any_of(
        GetAllElements(), [&](const SharedStack& slot) { return slot->Holds(itemId) && slot->Count <= productValue; });
}

void PlayerInventoryModule::OnBugChange() {
    // A worn bag goes on even at pocket size, since its slots may still be missing. A bag of 5
    // gives 15 slots, and taking it off gives 10 again.
    if (!WornBag() && GetMaxCapacity() == PocketSize) return;
    State.Items.Resize(PocketSize + GetBugSize());
    State.Items.FillUp();
    InvokeChange();
}

void PlayerInventoryModule::MakeDefaultStateProtected() { State.Items = GameItemStorage::CreateByCapacity(PocketSize); }

void PlayerInventoryModule::AfterSetState() {
    State.Items.FillUp();
    SharedLogic.EventManager.SubscribeTo<BugChangeEvent>(this, &PlayerInventoryModule::OnBugChange);
    State.Items.OnItemAdd.Add(this, [this](std::string_view id, int count) {
        // The event owns a copy of the id, as the view need not outlive the signal.
        PushEvent(PlayerInventoryItemAddEvent{std::string(id), count});
    });
    State.Items.OnItemRemoved.Add(this, [this](std::string_view id, int count) {
        PushEvent(PlayerInventoryItemRemovedEvent{std::string(id), count});
    });
    State.Items.OnStorageChange.Add(this, [this] { PushEvent(PlayerInventoryChangedEvent{}); });
    // The loaded slots may not match the capacity that the worn bag has now.
    OnBugChange();
    MarkAllCollected();
}

const BagDef* PlayerInventoryModule::WornBag() const {
    return Get<EquipmentModule>().GetEquip(EquipType::bag)->As<BagDef>();
}

} // namespace mt
