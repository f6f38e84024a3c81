#pragma once

#include "rules/items/IStorage.h"

namespace mt {

/// A plain container: a chest, a workshop, a carcass.
class GameItemStorage final : public IStorage {
public:
    static constexpr bool NeverNull = true;

    static GameItemStorage CreateByCapacity(int capacity);

    const std::vector<SharedStack>& GetAllElements() const override { return Stacks; }
    int GetMaxCapacity() const override { return MaxCapacity; }

    int Add(std::string_view item, int count, int collectedCount = 0, float durabilityMult = 1) override;
    void SetAt(int index, std::string_view item, int count, int collectedCount, int durability) override;
    void Remove(std::string_view id, int count) override;
    void RemoveAt(int index, bool silence = false) override;
    void RemoveOneAt(int index) override;
    void Separate(int index) override;

    // These four tell no listener.

    /// Drops the slots beyond the new size with their contents, but never adds any.
    void Resize(int newSize);
    /// Appends empty slots until there are `MaxCapacity`.
    void FillUp();
    /// Put a new slot in the place of the present one.
    void Place(int index, const GameItemsStack& contents) override;
    void ClearAt(int index) { Place(index, {}); }

    auto Serialized() { return std::tie(Stacks, MaxCapacity); }

    std::vector<SharedStack> Stacks;
    int32_t MaxCapacity = 0;

    Signal<> OnStorageChange;
    /// With the item's id and the units, before `OnStorageChange`. `Remove` and exchanges raise neither.
    Signal<std::string_view, int> OnItemAdd;
    Signal<std::string_view, int> OnItemRemoved;

private:
    Signal<>& ChangeSignal() override { return OnStorageChange; }
};

} // namespace mt
