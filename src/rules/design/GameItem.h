#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/design/Localizable.h"

namespace mt {

enum class RarityType { norarity, uncommon, rare, mythical };
/// Also the index of the equipment's slot.
enum class EquipType : uint8_t { helm, shirt, pants, boots, weapon, fastslot, bag };
enum class FurnitureType : uint8_t { box, oven, factory, decor, preBuild, mailStorageBox };
enum class BuildType : uint8_t { None, Found, Wall, Window, Door, Column, Stair, HalfWall };
enum class ToolTypes { hand, tool_axe, tool_pickaxe, tool_fishing, weapon, fireArm };
enum class CrosshairType { Melee, Ranged };

/// Records only name their images. These are the resource folders that the names are looked up in.
inline constexpr std::string_view ItemIconFolder = "Atlasses/GameItems/";
inline constexpr std::string_view ShopIconFolder = "Atlasses/ShopIcons/";

/// Whatever can lie in a slot. The kind decides what the game does with it; a plain `GameItem` does nothing.
struct GameItem : Localizable {
    RarityType Rarity = RarityType::norarity;
    /// The most units in one slot. 1 for durable items, so that each unit keeps a durability of its own.
    int StackSize = 0;

    virtual ~GameItem() = default;

    /// This item as one of the kinds or interfaces below, or null.
    template <class Kind>
    const Kind* As() const {
        return dynamic_cast<const Kind*>(this);
    }
    template <class Kind>
    bool Is() const {
        return As<Kind>() != nullptr;
    }

    std::string IconName() const { return Id + "_icon"; }
    /// The slot's frame among the item icons; empty for an item of no rarity.
    std::string_view RarityIconName() const;

    /// `sortOrder` when `itemX` is the rarer, its negative when `itemY` is, else 0.
    static int RarityComparer(const GameItem& itemX, const GameItem& itemY, int sortOrder);

    void Declare(Fields& fields);
};

/// An item that wears out.
struct IDurabityble {
    virtual ~IDurabityble() = default;
    /// Of a new unit.
    virtual int GetDurability() const = 0;
};

/// What the fast-usage slot takes.
struct IUsable {};

/// A tool or a weapon.
struct ToolsGameItem final : GameItem, IDurabityble, IUsable {
    std::string PrefabName;
    float Damage = 0;
    float CritMultiplier = 0;
    /// Seconds per attack.
    float Ats = 0;
    int Durability = 0;
    /// An object is harvested only with a tool of its type and at least its tier.
    int Tier = 0;
    ToolTypes ToolType = ToolTypes::hand;
    float Range = 0;
    mt::CrosshairType CrosshairType = CrosshairType::Melee;

    int GetDurability() const override { return Durability; }
    /// The template of the tool in hand.
    std::string PrefabPath() const { return "Tools/" + PrefabName; }

    void Declare(Fields& fields);
};

struct ArmorDef final : GameItem, IDurabityble {
    EquipType Type = EquipType::helm;
    int Armor = 0;
    int Durability = 0;
    /// Added to the speed stat while the piece is worn.
    int MoveSpeed = 0;

    int GetDurability() const override { return Durability; }

    void Declare(Fields& fields);
};

struct BagDef final : GameItem {
    /// Slots added behind the pockets.
    int Capacity = 0;

    void Declare(Fields& fields);
};

/// Food and drink: what one unit restores.
struct Consumables final : GameItem, IUsable {
    int Hunger = 0;
    int Thirst = 0;
    int Health = 0;

    void Declare(Fields& fields);
};

struct ResourceGameItem final : GameItem {
    /// Seconds that one unit burns, before the oven's `BurningSpeed`.
    int BaseFuelTime = 0;

    bool IsFuel() const { return BaseFuelTime >= 1; }

    void Declare(Fields& fields);
};

struct FurnituresItems final : GameItem {
    FurnitureType Type = FurnitureType::box;
    /// The lowest level of floor that it may stand on; 0 for any.
    int Floor = 0;
    /// A box's capacity.
    int Slots = 0;
    /// An oven's factor on the time that a fuel burns.
    float BurningSpeed = 0;

    /// Localization key of the text that explains `Floor`.
    std::string FloorLimitKey() const;

    void Declare(Fields& fields);
};

/// Using a unit gives a coin.
struct CoinsDef final : GameItem {};
/// Using a unit gives a black mark.
struct BlackMarkDef final : GameItem {};
/// Using a unit sends it to the inbox, to be opened there.
struct LootBoxItem final : GameItem {};
/// Wanted by delivery contracts.
struct QuestItemDef final : GameItem {};

/// One level of one kind of building piece.
struct BuildItem : Localizable {
    mt::BuildType BuildType = BuildType::None;
    /// Level 1 is built new; the higher ones are upgrades.
    int Level = 0;
    ItemCounts Resources;

    /// Among the item icons: "Wall_2_icon".
    std::string IconName() const;

    void Declare(Fields& fields);
};

} // namespace mt
