#pragma once

#include "rules/items/GameItemStorage.h"

namespace mt {

class SharedLogicCore;

/// What the inventory and the equipment have in common: a unit that arrives and was never the player's before counts
/// for the `Get` statistic, and is marked as collected. The counting comes last, because a quest that it completes may
/// pay its reward into these very slots.
class CarriedStorage : public IStorage {
public:
    const std::vector<SharedStack>& GetAllElements() const final { return _slots.Stacks; }
    int GetMaxCapacity() const final { return _slots.MaxCapacity; }

    /// These two throw when more units are collected than there are; `SetAt` also when they exceed a stack.
    int Add(std::string_view item, int count, int collectedCount = 0, float durabilityMult = 1) override;
    void SetAt(int index, std::string_view item, int count, int collectedCount, int durability) final;

    void Remove(std::string_view id, int count) final { _slots.Remove(id, count); }
    void RemoveAt(int index, bool silence = false) final { _slots.RemoveAt(index, silence); }
    void RemoveOneAt(int index) final { _slots.RemoveOneAt(index); }
    void Separate(int index) final { _slots.Separate(index); }

protected:
    CarriedStorage(SharedLogicCore& core, GameItemStorage& slots) : _core(core), _slots(slots) {}

    void MarkAllCollected();

private:
    Signal<>& ChangeSignal() final { return _slots.OnStorageChange; }
    void Place(int index, const GameItemsStack& contents) final;
    void AfterPlace(const GameItemsStack& contents) final;

    void CountGet(std::string_view item, int units);

    SharedLogicCore& _core;
    GameItemStorage& _slots;
};

} // namespace mt
