#pragma once

#include <map>
#include <memory>

#include "core/logic/ModuleBase.h"
#include "rules/items/GameItemStorage.h"

namespace mt {

struct StoragesModuleState {
    std::map<int32_t, std::shared_ptr<GameItemStorage>> Storages;

    auto Serialized() { return std::tie(Storages); }
};

/// Every container by its storage id, and the moves between them. Id 0 is the inventory and 1 the equipment; the others
/// are registered here and live until their owner unregisters them, after which the id is given out again.
/// An id that names nothing throws, except where said.
class StoragesModule : public ModuleBase<StoragesModuleState> {
public:
    static constexpr int FirstRegisteredId = 2;

    using ModuleBase::ModuleBase;

    /// Keep the id rather than the reference.
    IStorage& GetById(int id) const { return *Hold(id); }
    IStorage& GetPlayerInventory() const;

    /// Makes an empty storage under the lowest free id.
    int RegisterStorage(int capacity);

    // These four know registered storages only. To them the inventory is absent, and an absent storage is empty.
    void UnRegisterStorage(int id) { State.Storages.erase(id); }
    bool Contains(int id) const { return State.Storages.contains(id); }
    bool IsEmpty(int id) const;
    void Resize(int id, int newSize);

    SharedStack GetAt(int storageId, int index) const { return GetById(storageId).GetAt(index); }
    const std::vector<SharedStack>& GetAllElements(int storageId) const { return GetById(storageId).GetAllElements(); }
    int GetFreeStacksCount(int storageId) const { return GetById(storageId).GetFreeStacksCount(); }
    int Count(int storageId, std::string_view id) const { return GetById(storageId).Count(id); }

    template <class Owner, class Function>
    void SubscribeToChange(Owner* owner, Function onUpdate, int storageId) {
        GetById(storageId).AddListener(owner, std::move(onUpdate));
    }
    /// Harmless when the storage is gone.
    template <class Method>
    void UnsubscribeToChange(const Tracked* owner, Method onUpdate, int storageId) {
        if (const auto storage = TryHold(storageId)) storage->RemoveListener(owner, onUpdate);
    }

    int Add(int storageId, std::string_view item, int count, int collectedCount = 0, float durabilityMult = 1);
    void Remove(int storageId, std::string_view id, int count);
    void RemoveAt(int storageId, int index, bool silence = false);
    void RemoveOneAt(int storageId, int index);
    void Separate(int storageId, int index);

    /// A drag from one slot to another: stacks of one item merge as far as they can, anything else changes places.
    void Swap(int storageindexFrom, int storageIndexTo, int from, int to);
    /// Moves as much of a slot as fits into another storage.
    void AddFrom(int fromIndex, int toIndex, int indexOfStack);
    void TakeAllFromToPlayerInventory(int storageId);
    void TakeAllFromConcreteStackToPlayerInventory(int storageId, int stackIndex);

private:
    /// A listener may unregister the storage that a move is still working on.
    std::shared_ptr<IStorage> Hold(int id) const;
    std::shared_ptr<IStorage> TryHold(int id) const;
};

} // namespace mt
