/*
 * Binds a cell to one stack of a workshop's storage and sets the rules for dropping items on it.
 * Configure derives the storage and the stack index from the workshop and SlotType, then draws the
 * stack and the extra pictures. CanRecieve and RecieveGameItem handle a drop, and the latter moves
 * items by the indices that Configure has set, so Configure has to come first.
 */
#include "screens/fabrique/FabriqueSlot.h"

#include "core/SharedTime.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/items/StoragesModule.h"
#include "screens/fabrique/FabriqueView.h"
#include "screens/inventory/InventoryView.h"

namespace mt {
namespace {

// The share of the burning unit that is left, from 0 to 1. BaseFuelTime is in seconds: at 20 with
// a BurningSpeed of 1 the length is 20000 ms, so 5000 ms left give 0.25. Without a known fuel the
// stored start and end times give the length. A length of 0 yields 0 instead of a division by
// zero.
float FuelLeft(const ConcreteFabriqueState& oven) {
    const auto* fuel = oven.CurrentFuel ? Definitions::TryGet<ResourceGameItem>(*oven.CurrentFuel) : nullptr;
    const float length = fuel ? static_cast<float>(fuel->BaseFuelTime) * 1000 * oven.FurnitureItem().BurningSpeed
                              : static_cast<float>(oven.EndFuelTime - oven.StartFuelTime);
    return length > 0 ? Clamp01(static_cast<float>(oven.EndFuelTime - SharedTime::GetTimestamp()) / length) : 0;
}

} // namespace

void FabriqueSlot::Declare(Fields& fields) {
    ItemCell::Declare(fields);
    fields.Required(MT_FIELD(SlotType));
    fields.Optional(MT_FIELD(_fireImage));
    fields.Optional(MT_FIELD(_preview));
}

void FabriqueSlot::OnCreate() {
    ItemCell::OnCreate();
    if (SlotType != FabriqueSlotType::Fire) SelectByTaps(std::make_shared<TapMemory>(), false);
    GetTouchHandler().DoubleClickEvent.Add(this, [this] { Screen().ProccedDoubleClick(*this); });
}

void FabriqueSlot::Configure(const ConcreteFabriqueState& fabriqueState) {
    StorageIndex = fabriqueState.InventoryId;
    IndexOfStack = SlotType == FabriqueSlotType::Item   ? FabriqueSlots::Input
                   : SlotType == FabriqueSlotType::Fire ? FabriqueSlots::Fuel
                                                        : FabriqueSlots::Output;
    StorageStack = Rules<StoragesModule>().GetAt(StorageIndex, IndexOfStack);
    Draw(*StorageStack, true);
    // A selected slot that has just run empty gives up the selection.
    if (!Item() && GetSelected()) Screen().DeselectAll();

    if (_fireImage) _fireImage->fillAmount = FuelLeft(fabriqueState);
    if (_preview) {
        const FabriqueReciepes* recipe = RecipeInProgress(fabriqueState);
        _preview->drawn = recipe != nullptr;
        if (recipe) _preview->sprite = LoadIcon(Definitions::Item(recipe->ProductId));
    }
}

// The output takes nothing, and what lies in an output cannot be dropped on the input or the fuel.
// Other senders must be storage slots, as RecieveGameItem relies on that cast.
bool FabriqueSlot::CanRecieve(const IGameItemReciever& sender) const {
    const auto* sibling = sender.As<FabriqueSlot>();
    return SlotType != FabriqueSlotType::Result && sender.As<IStoragableSlot>() &&
           (!sibling || sibling->SlotType != FabriqueSlotType::Result);
}

void FabriqueSlot::RecieveGameItem(IGameItemReciever& sender) {
    const auto& from = *sender.As<IStoragableSlot>();
    // Both storages come first, then both stack indices, each pair in the order from, to.
    Rules<StoragesModule>().Swap(from.StorageIndex, StorageIndex, from.IndexOfStack, IndexOfStack);
}

} // namespace mt
