#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "rules/design/GameItem.h"

namespace mt {

/// One slot of a storage. Changing it directly tells no listener.
struct GameItemsStack {
    static constexpr bool NeverNull = true;
    static constexpr int MaxCount = 255;
    static constexpr int MaxDurability = 255;

    /// 0 for no item. A workshop's output slot names its product while its count is still 0.
    int32_t ItemHash = 0;
    uint8_t Count = 0;
    int32_t DurabilityValue = 0;
    /// How many of the units the `Get` statistic has counted already. They are the first to leave.
    uint8_t CollectedCount = 0;

    /// New units at full durability. Throws for more than one durable unit.
    static GameItemsStack Create(const GameItem& item, int startSize);
    /// The units of this item that fill a slot.
    static int CapacityFor(const GameItem& item);

    /// Empty for no item. The text belongs to the catalogue, so it outlasts any change of the slot.
    const std::string& ItemId() const;
    void SetItemId(std::string_view id);
    /// Throws for no item.
    const GameItem& Item() const;
    /// The item when the slot holds one of this kind, else null.
    template <class Kind>
    const Kind* As() const {
        return IsEmpty() ? nullptr : Item().As<Kind>();
    }

    int Durability() const { return DurabilityValue; }
    /// Clamps.
    void SetDurability(int durability);

    bool IsEmpty() const { return ItemHash == 0 || Count == 0; }
    bool Holds(std::string_view id) const;
    /// How many more units of its item fit.
    int Room() const;
    bool IsFilled() const { return Room() == 0; }

    /// Adds a unit unless the slot is full.
    bool Push(bool collected) { return Add(1, collected ? 1 : 0) == 1; }
    /// Adds as many as fit, the collected ones first, and tells how many.
    int Add(int count, int collectedCount);
    void RemoveOne() { RemoveCount(1); }
    /// Throws when there are fewer. Taking the last unit clears the slot.
    void RemoveCount(int count);
    void Clear() { *this = {}; }

    bool operator==(const GameItemsStack&) const = default;

    auto Serialized() { return std::tie(ItemHash, Count, DurabilityValue, CollectedCount); }
    void AfterRead() { SetDurability(DurabilityValue); }
};

/// Views keep slots, while removing and exchanging put new ones in their place: the old one then keeps its last
/// contents. Never null in a storage.
using SharedStack = std::shared_ptr<GameItemsStack>;

} // namespace mt
