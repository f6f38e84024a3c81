#pragma once

#include "rules/items/GameItemsStack.h"

namespace mt {

/// Something that a dragged item can be dropped on. The sender is the cell that it came from.
struct IGameItemReciever {
    virtual ~IGameItemReciever() = default;
    virtual bool CanRecieve(const IGameItemReciever& sender) const = 0;
    /// Calls the rules; the screens redraw from what those report.
    virtual void RecieveGameItem(IGameItemReciever& sender) = 0;
    virtual const GameItem* Item() const { return nullptr; }
    virtual void SetSelected(bool value) = 0;
    /// Hides its own decorations while its item is dragged.
    virtual void HideForDrag(bool /*val*/) {}

    template <class Kind>
    const Kind* As() const {
        return dynamic_cast<const Kind*>(this);
    }
};

/// A cell that is bound to one slot of a storage.
struct IStoragableSlot {
    virtual ~IStoragableSlot() = default;

    int StorageIndex = 0;
    /// In the whole storage.
    int IndexOfStack = 0;
    SharedStack StorageStack;
};

} // namespace mt
