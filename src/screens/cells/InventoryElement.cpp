/*
 * Binds a cell to one slot of a storage and turns a drop on it into a call to the rules.
 * SetStorage records the slot and draws its stack; CanRecieve judges the sender by its kind, and
 * RecieveGameItem then swaps slots or exchanges with worn equipment.
 */
#include "screens/cells/InventoryElement.h"

#include "host/Game.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "screens/fabrique/FabriqueSlot.h"
#include "screens/inventory/EquipmentSlot.h"
#include "screens/inventory/InventoryView.h"

namespace mt {

void InventoryElement::Join(std::shared_ptr<TapMemory> memory) {
    SelectByTaps(std::move(memory), true);
    GetTouchHandler().DoubleClickEvent.Add(this, [this] { Screen().ProccedDoubleClick(*this); });
    GetTouchHandler().DragStartedEvent.Add(this, [this] { Screen().ColoriseRecievers(*this); });
}

void InventoryElement::SetStorage(SharedStack stack, int index, int storageId) {
    StorageStack = std::move(stack);
    IndexOfStack = index;
    StorageIndex = storageId;
    // The count is left out only for a single unit of an item that does not stack: one of a
    // possible 20 still shows 1.
    Draw(*StorageStack, !StorageStack->IsEmpty() && (StorageStack->Count != 1 || StorageStack->Item().StackSize != 1));
}

bool InventoryElement::CanRecieve(const IGameItemReciever& sender) const {
    // A filled cell means an exchange, so the equipment slot must accept this cell's item in
    // return.
    if (sender.As<EquipmentSlot>()) return !Item() || sender.CanRecieve(*this);
    if (sender.As<FabriqueSlot>()) return !Item() || Item() == sender.Item();
    return sender.As<InventoryElement>() != nullptr;
}

void InventoryElement::RecieveGameItem(IGameItemReciever& sender) {
    if (const auto* slot = sender.As<IStoragableSlot>())
        return Rules<StoragesModule>().Swap(slot->StorageIndex, StorageIndex, slot->IndexOfStack, IndexOfStack);

    // The cast is not tested: it relies on CanRecieve having been asked first.
    const auto& worn = *sender.As<EquipmentSlot>();
    if (worn.Type() == EquipType::fastslot)
        Rules<EquipmentModule>().SwapFastUsageSlot(StorageIndex, IndexOfStack);
    else if (worn.Type() != EquipType::bag || Rules<PlayerInventoryModule>().CanRemoveBug())
        worn.ExchangeWith(StorageIndex, IndexOfStack);
}

} // namespace mt
