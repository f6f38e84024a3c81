#pragma once

#include "engine/ui/RowList.h"
#include "screens/cells/InventoryElement.h"

namespace mt {

/// The part of a storage that a grid shows.
struct InventoryStorage {
    int StorageId = 0;
    /// The slot of the first cell.
    int ElementsOffset = 0;
    /// Negative for all the rest.
    int MaxCount = -1;

    /// A corpse's storage, say, is unregistered as soon as it is empty.
    bool Exists() const;
    std::vector<SharedStack> GetAllStorageStacksItems() const;
};

/// A grid of cells that follows a storage, also while it is hidden.
class InventoryElementsController : public Component {
public:
    void Declare(Fields& fields) override;

    /// Locked cells make up for what the storage lacks of `lockedSize`.
    void Init(InventoryStorage storage, int lockedSize = -1);
    void Clear();
    /// The first cell that holds the item, or null.
    Ref<InventoryElement> FindCell(std::string_view itemId) const;

    /// Flies a copy of the item's picture to a point of the screen.
    void MoveItemImageTo(std::string_view itemId, Vec2 target);
    void ClearAnimations();

private:
    void OnDisable() override { ClearAnimations(); }
    void Refresh();

    Ref<Node> _content;
    TemplatePath _cellTemplate, _lockedTemplate;

    std::optional<InventoryStorage> _storage;
    int _lockedSize = -1;
    RowList<InventoryElement> _cells;
    RowList<Rect> _lockedCells;
    std::shared_ptr<TapMemory> _taps = std::make_shared<TapMemory>();
    Ref<Node> _flyingCopy;
};

} // namespace mt
