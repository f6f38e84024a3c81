#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Signal.h"
#include "rules/items/GameItemsStack.h"

namespace mt {

/// A list of slots. An index outside it throws. Listeners run inside the changing call, once the change is complete.
class IStorage {
public:
    virtual ~IStorage() = default;

    /// The list itself: copy it to walk it while it changes.
    virtual const std::vector<SharedStack>& GetAllElements() const = 0;
    virtual int GetMaxCapacity() const = 0;

    SharedStack GetAt(int index) const;
    int Count(std::string_view id) const;
    /// How many more units of the item fit.
    int FreeCountFor(std::string_view id) const;
    int GetFreeStacksCount() const;
    /// The first empty slot, or -1.
    int GetFreeStackIndex() const;
    /// The first slot that holds the item, or -1.
    int GetIndexOf(std::string_view id) const;

    /// Tops up the slots of this item, then fills empty ones, and tells how many units went in. `collectedCount` of
    /// them were the player's before; a durable unit gets that share of its full durability.
    virtual int Add(std::string_view item, int count, int collectedCount = 0, float durabilityMult = 1) = 0;
    /// For an empty slot.
    virtual void SetAt(int index, std::string_view item, int count, int collectedCount, int durability) = 0;
    /// Takes the most worn units first, or else from the smallest stacks. Throws, taking nothing, when there are fewer.
    virtual void Remove(std::string_view id, int count) = 0;
    /// Destroys what the slot holds.
    virtual void RemoveAt(int index, bool silence = false) = 0;
    virtual void RemoveOneAt(int index) = 0;
    /// Moves half of a stack to the first empty slot. Throws when there is none, or nothing to split.
    virtual void Separate(int index) = 0;

    template <class Owner, class Function>
    void AddListener(Owner* owner, Function function) {
        ChangeSignal().Add(owner, std::move(function));
    }
    /// One of the owner's member functions, or with none given all its listeners.
    template <class... Method>
    void RemoveListener(const Tracked* owner, Method... method) {
        ChangeSignal().Remove(owner, method...);
    }
    void InvokeChange() { ChangeSignal().Raise(); }

private:
    friend class StoragesModule;

    virtual Signal<>& ChangeSignal() = 0;

    // An exchange writes both its slots before anybody hears of either, so it takes these two steps apart.
    virtual void Place(int index, const GameItemsStack& contents) = 0;
    virtual void AfterPlace(const GameItemsStack& /*contents*/) {}
};

} // namespace mt
