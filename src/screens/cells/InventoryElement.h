#pragma once

#include "screens/cells/ItemCell.h"

namespace mt {

/// A cell of a storage's grid.
class InventoryElement : public ItemCell, public IStoragableSlot {
public:
    /// Once, by its grid.
    void Join(std::shared_ptr<TapMemory> memory);
    void SetStorage(SharedStack stack, int index, int storageId);

    bool CanRecieve(const IGameItemReciever& sender) const override;
    void RecieveGameItem(IGameItemReciever& sender) override;
};

} // namespace mt
