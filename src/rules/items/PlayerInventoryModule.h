#pragma once

#include <optional>
#include <string>

#include "core/logic/ModuleBase.h"
#include "rules/items/CarriedStorage.h"

namespace mt {

/// Any change of the inventory's slots, moves included.
struct PlayerInventoryChangedEvent {};

struct PlayerInventoryItemAddEvent {
    std::string ID;
    int Count = 0;
};

/// Only for units taken from a given slot: `Remove` and exchanges push none.
struct PlayerInventoryItemRemovedEvent {
    std::string ID;
    int Count = 0;
};

struct PlayInventoryInfo {
    GameItemStorage Items;

    auto Serialized() { return std::tie(Items); }
};

/// The player's pockets, followed by the slots of the bag while one is worn.
class PlayerInventoryModule : public ModuleBase<PlayInventoryInfo>, public CarriedStorage {
public:
    static constexpr int PlayerInventoryId = 0;
    static constexpr int PocketSize = 10;

    explicit PlayerInventoryModule(SharedLogicCore& core) : ModuleBase(core), CarriedStorage(core, State.Items) {}

    /// A bag is put on at once when none is worn.
    int Add(std::string_view item, int count, int collectedCount = 0, float durabilityMult = 1) override;

    std::vector<SharedStack> GetPocketElements() const;
    /// Nothing when no bag is worn.
    std::optional<std::vector<SharedStack>> GetBagElements();
    int GetBugSize() const;
    /// The bag's slots are all empty, or there are none.
    bool CanRemoveBug() const;
    bool HasAll(const ItemCounts& items) const;
    /// Some stack of the item holds no more than this many units.
    bool AnyStackLessOrEqual(std::string_view itemId, int productValue) const;

    /// Fits the slots to the worn bag. Those beyond it go, with their contents.
    void OnBugChange();

private:
    void MakeDefaultStateProtected() override;
    void AfterSetState() override;

    const BagDef* WornBag() const;
};

} // namespace mt
