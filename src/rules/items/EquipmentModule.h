#pragma once

#include <array>
#include <string>

#include "core/logic/ModuleBase.h"
#include "rules/items/CarriedStorage.h"

namespace mt {

struct WeaponChangeEvent {};
struct ArmorChangeEvent {};
/// The bag has changed.
struct BugChangeEvent {};
struct FastUsageSlotChangeEvent {};
/// The weapon in hand has lost some of its durability.
struct WeaponWornEvent {};
/// A slot has changed, and the stats are counted again.
struct EquipmentStatsChangedEvent {};

struct SomethingBrokenEvent {
    std::string ID;
};

struct EquipmentModuleState {
    /// One slot for each `EquipType`.
    GameItemStorage Equips;

    SharedStack GetEquip(EquipType type) const { return Equips.GetAt(static_cast<int>(type)); }

    auto Serialized() { return std::tie(Equips); }
};

/// What the player wears and holds, the stats that come of it, and its wear.
class EquipmentModule : public ModuleBase<EquipmentModuleState>, public CarriedStorage {
public:
    static constexpr int EquipModuleStorageIndex = 1;
    static constexpr int DefaultSpeed = 80;
    static constexpr float DamageReducer = 0.05f;
    /// The tool that stands in for an empty weapon slot.
    static constexpr std::string_view EmptyWeapon = "weapon_hand";
    static constexpr std::array EquipKeys{EquipType::helm,   EquipType::shirt,    EquipType::pants, EquipType::boots,
                                          EquipType::weapon, EquipType::fastslot, EquipType::bag};

    explicit EquipmentModule(SharedLogicCore& core) : ModuleBase(core), CarriedStorage(core, State.Equips) {}

    static const ToolsGameItem& DefaultWeapon();

    const EquipmentModuleState& GetInfo() const { return State; }
    SharedStack GetEquip(EquipType type) const { return State.GetEquip(type); }
    /// The tool in hand, or the bare hand.
    const ToolsGameItem& GetWeaponInfo() const;
    /// 1 for the bare hand.
    float GetMainWeaponDurabilityNormalized() const;

    /// To these two an empty slot holds the bare hand.
    bool IsWeaponEquiped(std::string_view id) const { return HoldsWeapon(EquipType::weapon, id); }
    bool IsWeaponInFastSlot(std::string_view id) const { return HoldsWeapon(EquipType::fastslot, id); }
    bool IsBugEquiped(std::string_view id) const { return GetEquip(EquipType::bag)->Holds(id); }
    bool IsEquiped(std::string_view id) const { return GetIndexOf(id) >= 0; }

    float GetAttackStat() const { return _stats.attack; }
    /// Attacks per second.
    float GetAttackSpeedStat() const { return _stats.attackSpeed; }
    int GetArmorStat() const { return _stats.armor; }
    /// What the armour adds to `DefaultSpeed`: in points, and as a share of it.
    int GetPlayerSpeedStat() const { return _stats.speed - DefaultSpeed; }
    float NormalizedSpeed() const { return static_cast<float>(GetPlayerSpeedStat()) / DefaultSpeed; }
    /// Runs by itself whenever the slots report a change, and tells of it.
    void RecalcStats();

    // Each of these exchanges a slot of a storage with one of the equipment, so an empty slot takes the piece off.

    /// Does nothing for an item that is no tool.
    void EquipWeapon(int inventorySource, int slotIndex);
    /// The caller sees to it that the item belongs there.
    void EquipArmor(int inventorySource, int slotIndex, EquipType type);
    /// A worn bag gives way only while it is empty: to a bigger one, or into an empty slot that is not its own.
    void EquipBug(int inventorySource, int slotIndex);
    /// These two throw for anything but a tool or a consumable. They differ in which way equal items merge.
    void EquipFastUsageSlot(int inventorySource, int slotIndex);
    void SwapFastUsageSlot(int inventorySource, int slotIndex);

    /// Eats a unit from the fast-usage slot, or else exchanges that slot with the weapon.
    void UseFastUsageSlot();
    /// Destroys what the slot holds; a bag only while it is empty.
    void DeleteSlotitem(EquipType type);

    /// These two wear the tool in hand, which breaks at 0.
    void ProccedAttack() { ProceedInteract(1); }
    void ProceedInteract(int durabilityCost);
    /// Wears the armour, and gives the damage that gets through it.
    float ProccedDamage(float damage);

private:
    struct Stats {
        int speed = DefaultSpeed;
        int armor = 0;
        float attack = 0;
        float attackSpeed = 0;
    };

    void MakeDefaultStateProtected() override;
    void AfterSetState() override;

    bool HoldsWeapon(EquipType type, std::string_view id) const;
    SharedStack SourceSlot(int inventorySource, int slotIndex) const;
    void Equip(int inventorySource, int slotIndex, EquipType type);
    bool CanChangeBagFor(const GameItemsStack& offered) const;
    void Destroy(EquipType type) { RemoveAt(static_cast<int>(type)); }
    void SwapWeaponWithFastSlot();
    void CheckMainWeaponForBroken();
    void CheckArmorForBroken();

    Stats _stats;
};

} // namespace mt
