/*
 * Exchanges items between other storages and the equipment, which has one slot per EquipType,
 * indexed by the enum's value. The exchanges go through StoragesModule under
 * EquipModuleStorageIndex, and once the slots have moved an event tells which part changed. The
 * stats are a cache that RecalcStats rebuilds, attached as a change listener in AfterSetState.
 * Wear takes another path: it lowers the durability inside a slot directly, and pieces that reach
 * 0 are then looked for and destroyed.
 */
#include "rules/items/EquipmentModule.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "rules/design/Definitions.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/StatisticModule.h"

namespace mt {
namespace {

constexpr int WeaponSlot = static_cast<int>(EquipType::weapon);
constexpr int FastSlot = static_cast<int>(EquipType::fastslot);
// Each started 5 of damage costs one point of wear: 12 damage gives CeilToInt(2.4), so 3 points.
constexpr float DamagePerWearPoint = 5;

void CheckFitsFastSlot(const GameItemsStack& slot) {
    if (!slot.IsEmpty() && !slot.As<IUsable>()) throw Error("try to set incombatible to fast usage slot game item");
}

void Wear(GameItemsStack& piece, int points) { piece.SetDurability(piece.Durability() - points); }

} // namespace

const ToolsGameItem& EquipmentModule::DefaultWeapon() { return Definitions::Require<ToolsGameItem>(EmptyWeapon); }

const ToolsGameItem& EquipmentModule::GetWeaponInfo() const {
    const auto* tool = GetEquip(EquipType::weapon)->As<ToolsGameItem>();
    return tool ? *tool : DefaultWeapon();
}

float EquipmentModule::GetMainWeaponDurabilityNormalized() const {
    const SharedStack slot = GetEquip(EquipType::weapon);
    const auto* tool = slot->As<ToolsGameItem>();
    return tool ? static_cast<float>(slot->Durability()) / static_cast<float>(tool->Durability) : 1;
}

void EquipmentModule::RecalcStats() {
    const ToolsGameItem& weapon = GetWeaponInfo();
    // Assigning a fresh Stats puts speed back to DefaultSpeed and armor to 0, so repeated runs do
    // not pile up. With Ats at 0.5 the attack speed is 2.
    _stats = {.attack = weapon.Damage, .attackSpeed = 1 / weapon.Ats};
    for (const SharedStack& slot : GetAllElements()) {
        if (const auto* armor = slot->As<ArmorDef>()) {
            _stats.speed += armor->MoveSpeed;
            _stats.armor += armor->Armor;
        }
    }
    PushEvent(EquipmentStatsChangedEvent{});
}

void EquipmentModule::EquipWeapon(int inventorySource, int slotIndex) {
    const SharedStack source = SourceSlot(inventorySource, slotIndex);
    if (!source->IsEmpty() && !source->As<ToolsGameItem>()) return;
    Equip(inventorySource, slotIndex, EquipType::weapon);
    PushEvent(WeaponChangeEvent{});
}

void EquipmentModule::EquipArmor(int inventorySource, int slotIndex, EquipType type) {
    Equip(inventorySource, slotIndex, type);
    PushEvent(ArmorChangeEvent{});
}

void EquipmentModule::EquipBug(int inventorySource, int slotIndex) {
    // Inventory slots from PocketSize on are the bag's own room, and a bag must not be exchanged
    // with a slot it provides itself.
    const bool insideBag =
        inventorySource == PlayerInventoryModule::PlayerInventoryId && slotIndex >= PlayerInventoryModule::PocketSize;
    if (insideBag || !CanChangeBagFor(*SourceSlot(inventorySource, slotIndex))) return;
    Equip(inventorySource, slotIndex, EquipType::bag);
    PushEvent(BugChangeEvent{});
}

void EquipmentModule::EquipFastUsageSlot(int inventorySource, int slotIndex) {
    CheckFitsFastSlot(*SourceSlot(inventorySource, slotIndex));
    Get<StoragesModule>().Swap(inventorySource, EquipModuleStorageIndex, slotIndex, FastSlot);
    PushEvent(FastUsageSlotChangeEvent{});
}

void EquipmentModule::SwapFastUsageSlot(int inventorySource, int slotIndex) {
    CheckFitsFastSlot(*SourceSlot(inventorySource, slotIndex));
    Get<StoragesModule>().Swap(EquipModuleStorageIndex, inventorySource, FastSlot, slotIndex);
    PushEvent(FastUsageSlotChangeEvent{});
}

void EquipmentModule::UseFastUsageSlot() {
    const SharedStack slot = GetEquip(EquipType::fastslot);
    if (slot->IsEmpty()) {
        if (GetEquip(EquipType::weapon)->IsEmpty()) return;
        SwapWeaponWithFastSlot();
        PushEvent(FastUsageSlotChangeEvent{});
        PushEvent(WeaponChangeEvent{});
        return;
    }

    if (slot->As<ToolsGameItem>()) {
        SwapWeaponWithFastSlot();
        PushEvent(WeaponChangeEvent{});
    } else if (slot->As<Consumables>()) {
        // The id is read before the unit goes, since RemoveOne clears the slot with the last one.
        // RemoveOne itself raises no change signal, so the event below has to report the loss.
        Get<PlayerStatsModule>().UseConsumableFromFastUsage(slot->ItemId());
        slot->RemoveOne();
        if (slot->IsEmpty()) Destroy(EquipType::fastslot);
    }
    PushEvent(FastUsageSlotChangeEvent{});
}

void EquipmentModule::DeleteSlotitem(EquipType type) {
    // The empty stack asks whether the bag may come off with nothing in its place. With no bag
    // worn the answer is no, so no event follows either.
    if (type == EquipType::bag && !CanChangeBagFor({})) return;
    Destroy(type);
    switch (type) {
        case EquipType::weapon: return PushEvent(WeaponChangeEvent{});
        case EquipType::fastslot: return PushEvent(FastUsageSlotChangeEvent{});
        case EquipType::bag: return PushEvent(BugChangeEvent{});
        default: return PushEvent(ArmorChangeEvent{});
    }
}

void EquipmentModule::ProceedInteract(int durabilityCost) {
    const SharedStack weapon = GetEquip(EquipType::weapon);
    if (!weapon->As<ToolsGameItem>()) return;
    Wear(*weapon, durabilityCost);
    PushEvent(WeaponWornEvent{});
    CheckMainWeaponForBroken();
}

// Armour is summed before any wear, so a piece that breaks under this hit still softens it. The
// wear comes from the full damage and falls point by point on random pieces; a point that lands on
// a piece already at 0 is lost.
float EquipmentModule::ProccedDamage(float damage) {
    std::vector<GameItemsStack*> pieces;
    int armor = 0;
    for (const SharedStack& slot : GetAllElements()) {
        if (const auto* piece = slot->As<ArmorDef>()) {
            pieces.push_back(slot.get());
            armor += piece->Armor;
        }
    }
    if (pieces.empty()) return damage;

    const float reduction = DamageReducer * static_cast<float>(armor);
    // This equals 1 / (reduction + 1), so further armour helps less and less: 20 points give a
    // reduction of 1 and a factor of 0.5, 60 points give 3 and 0.25.
    const float factor = 1 - reduction / (reduction + 1);
    // Stopping once all is worn out bounds the work of a huge hit.
    for (int points = CeilToInt(damage / DamagePerWearPoint);
         points > 0 && std::ranges::any_of(pieces, &GameItemsStack::Durability); --points)
        Wear(*pieces[Random::Shared().Range(0, static_cast<int>(pieces.size()))], 1);

    CheckArmorForBroken();
    PushEvent(ArmorChangeEvent{});
    return factor * damage;
}

void EquipmentModule::MakeDefaultStateProtected() {
    State.Equips = GameItemStorage::CreateByCapacity(EquipKeys.size());
}

void EquipmentModule::AfterSetState() {
    // The stats are not serialized, so they must be counted once here; later changes reach
    // RecalcStats through the listener.
    AddListener(this, &EquipmentModule::RecalcStats);
    RecalcStats();
    MarkAllCollected();
}

bool EquipmentModule::HoldsWeapon(EquipType type, std::string_view id) const {
    const SharedStack slot = GetEquip(type);
    return slot->IsEmpty() ? id == EmptyWeapon : slot->Holds(id);
}

SharedStack EquipmentModule::SourceSlot(int inventorySource, int slotIndex) const {
    return Get<StoragesModule>().GetAt(inventorySource, slotIndex);
}

void EquipmentModule::Equip(int inventorySource, int slotIndex, EquipType type) {
    // A copy taken before the swap, as the source slot then holds the piece taken off. Taking a
    // piece off is not counted in the statistic.
    const GameItemsStack offered = *SourceSlot(inventorySource, slotIndex);
    Get<StoragesModule>().Swap(inventorySource, EquipModuleStorageIndex, slotIndex, static_cast<int>(type));
    if (!offered.IsEmpty()) Get<StatisticModule>().StoreStatitic(ActionType::Equip, offered.ItemId(), 1);
}

bool EquipmentModule::CanChangeBagFor(const GameItemsStack& offered) const {
    const auto* worn = GetEquip(EquipType::bag)->As<BagDef>();
    const auto* bag = offered.As<BagDef>();
    // With no bag worn only a bag will do, and an empty offer is refused. Otherwise a new bag must
    // be strictly bigger: against a worn capacity of 10, 10 is refused and 12 goes on to
    // CanRemoveBug.
    if (!worn) return bag != nullptr;
    const bool isBigger = bag && bag->Capacity > worn->Capacity;
    return (isBigger || offered.IsEmpty()) && Get<PlayerInventoryModule>().CanRemoveBug();
}

void EquipmentModule::SwapWeaponWithFastSlot() {
    Get<StoragesModule>().Swap(EquipModuleStorageIndex, EquipModuleStorageIndex, WeaponSlot, FastSlot);
}

// Call it only with a tool in the slot: a cleared slot has durability 0 too and would be reported
// as broken.
void EquipmentModule::CheckMainWeaponForBroken() {
    const SharedStack weapon = GetEquip(EquipType::weapon);
    if (weapon->Durability() > 0) return;
    PushEvent(SomethingBrokenEvent{weapon->ItemId()});
    Destroy(EquipType::weapon);
    PushEvent(WeaponChangeEvent{});
}

void EquipmentModule::CheckArmorForBroken() {
    for (const EquipType type : EquipKeys) {
        // The shared pointer keeps the old contents after Destroy, so the id can still be read for
        // the event.
        const SharedStack piece = GetEquip(type);
        if (!piece->As<ArmorDef>() || piece->Durability() > 0) continue;
        Destroy(type);
        PushEvent(SomethingBrokenEvent{piece->ItemId()});
    }
}

} // namespace mt
