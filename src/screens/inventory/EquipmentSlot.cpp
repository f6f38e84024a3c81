/*
 * Shows the item worn in one equipment place and passes taps, drags and drops on it to the
 * equipment rules. The slot keeps no copy of the item: changes go to EquipmentModule, and the
 * watched events lead back to ConfigureByModule, which reads the stack afresh. RecieveGameItem
 * does not check the item itself, so CanRecieve has to be asked before it.
 */
#include "screens/inventory/EquipmentSlot.h"

#include "host/Game.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "screens/cells/InventoryElement.h"
#include "screens/inventory/InventoryView.h"

namespace mt {

using enum EquipType;

void EquipmentSlot::Declare(Fields& fields) {
    ItemCell::Declare(fields);
    fields.Required(MT_FIELD(_type));
}

void EquipmentSlot::OnCreate() {
    ItemCell::OnCreate();
    SelectByTaps(std::make_shared<TapMemory>(), true);
    GetTouchHandler().DoubleClickEvent.Add(this, &EquipmentSlot::TakeOff);
    // CanRecieve lets one slot take from another just between these two, so a drag from an armour
    // or bag slot would find no slot to mark.
    if (_type == weapon || _type == fastslot)
        GetTouchHandler().DragStartedEvent.Add(this, [this] { Screen().ColoriseRecievers(*this); });

    _redraw.Watch(this, &EquipmentSlot::ConfigureByModule)
        .On<ArmorChangeEvent>()
        .On<BugChangeEvent>()
        .On<WeaponChangeEvent>()
        .On<FastUsageSlotChangeEvent>()
        .On<WeaponWornEvent>()
        .On<EquipmentStatsChangedEvent>();
}

void EquipmentSlot::ConfigureByModule() {
    const SharedStack stack = Rules<EquipmentModule>().GetEquip(_type);
    Draw(*stack, stack->Count > 1);
}

void EquipmentSlot::ExchangeWith(int storageId, int index) const {
    auto& equipment = Rules<EquipmentModule>();
    switch (_type) {
        case weapon: return equipment.EquipWeapon(storageId, index);
        case fastslot: return equipment.EquipFastUsageSlot(storageId, index);
        case bag: return equipment.EquipBug(storageId, index);
        default: return equipment.EquipArmor(storageId, index, _type);
    }
}

bool EquipmentSlot::Fits(const GameItem& item) const {
    switch (_type) {
        case weapon: return item.Is<ToolsGameItem>();
        case fastslot: return item.Is<IUsable>();
        case bag: return item.Is<BagDef>();
        default: return item.Is<ArmorDef>() && item.As<ArmorDef>()->Type == _type;
    }
}

// Slots trade only between weapon and fastslot. Whichever way the drag goes, atHand is what the
// fastslot holds, since that is what would end up as the weapon: it must be a tool or nothing.
bool EquipmentSlot::CanRecieve(const IGameItemReciever& sender) const {
    if (const auto* other = sender.As<EquipmentSlot>()) {
        const GameItem* atHand = _type == fastslot ? Item() : other->Item();
        const bool hands =
            (_type == weapon && other->_type == fastslot) || (_type == fastslot && other->_type == weapon);
        return hands && (!atHand || atHand->Is<ToolsGameItem>());
    }
    return sender.As<InventoryElement>() && sender.Item() && Fits(*sender.Item());
}

void EquipmentSlot::RecieveGameItem(IGameItemReciever& sender) {
    if (const auto* cell = sender.As<InventoryElement>())
        ExchangeWith(cell->StorageIndex, cell->IndexOfStack);
    else
        Rules<EquipmentModule>().UseFastUsageSlot();
}

// Taking off is an exchange with an empty cell of the player's storage. A negative index means no
// cell is free, and the item stays on.
void EquipmentSlot::TakeOff() const {
    const int free = Rules<PlayerInventoryModule>().GetFreeStackIndex();
    if (_type != bag && free >= 0) ExchangeWith(PlayerInventoryModule::PlayerInventoryId, free);
}

} // namespace mt
