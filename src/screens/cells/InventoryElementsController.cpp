/*
 * Shows a range of a storage's slots as a grid and redraws it whenever the storage reports a
 * change. Init subscribes and Clear unsubscribes, with _storage set just in between. Refresh fills
 * the cells from the stacks, adds locked cells up to the wanted size and clears the screen's
 * selection, so the grid has to stand below an InventoryView.
 */
#include "screens/cells/InventoryElementsController.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "rules/items/StoragesModule.h"
#include "screens/inventory/InventoryView.h"

namespace mt {

bool InventoryStorage::Exists() const {
    // Ids below FirstRegisteredId count as present without asking the module.
    return StorageId < StoragesModule::FirstRegisteredId || Rules<StoragesModule>().Contains(StorageId);
}

std::vector<SharedStack> InventoryStorage::GetAllStorageStacksItems() const {
    if (!Exists()) return {};
    const auto& all = Rules<StoragesModule>().GetAllElements(StorageId);
    std::vector<SharedStack> shown(all.begin() + ElementsOffset, all.end());
    // With an offset of 5 and a MaxCount of 10 this leaves slots 5 to 14. The storage must reach
    // that far, because resize would otherwise add empty handles, which SetStorage dereferences.
    if (MaxCount >= 0) shown.resize(MaxCount);
    return shown;
}

void InventoryElementsController::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_content));
    fields.Required(MT_FIELD(_cellTemplate));
    fields.Required(MT_FIELD(_lockedTemplate));
}

void InventoryElementsController::Init(InventoryStorage storage, int lockedSize) {
    // Has to run while _storage still names the former storage, or its subscription would stay.
    Clear();
    // Here rather than in the create hook, which may come later.
    _cells.OnBuild([this](InventoryElement& cell) { cell.Join(_taps); });
    _storage = storage;
    _lockedSize = lockedSize;
    Rules<StoragesModule>().SubscribeToChange(this, &InventoryElementsController::Refresh, storage.StorageId);
    Refresh();
    if (const auto list = _content->GetInParents<ScrollView>()) list->ScrollTo(0);
}

void InventoryElementsController::Clear() {
    // Emptying _storage also turns a later Refresh into a no-op.
    if (const auto storage = std::exchange(_storage, {}))
        Rules<StoragesModule>().UnsubscribeToChange(this, &InventoryElementsController::Refresh, storage->StorageId);
    _cells.Clear();
    _lockedCells.Clear();
}

void InventoryElementsController::Refresh() {
    if (!_storage) return;
    const std::vector<SharedStack> stacks = _storage->GetAllStorageStacksItems();
    _cells.Show(_content, _cellTemplate, stacks, [this](InventoryElement& cell, const SharedStack& stack, int index) {
        cell.Owner().SetName(fmt::format("Cell{}", index));
        // The cell needs its slot in the whole storage: cell 3 of a grid with offset 5 is slot 8.
        cell.SetStorage(stack, index + _storage->ElementsOffset, _storage->StorageId);
    });
    // 12 cells with a locked size of 20 give 8 locked ones; the default of -1 gives none.
    _lockedCells.ShowCount(_content, _lockedTemplate, std::max(_lockedSize - _cells.Count(), 0), [](Rect&, int) {});
    // Both kinds share one parent, so the locked cells are moved behind any cell that was just
    // added.
    for (const Ref<Rect>& cell : _lockedCells.Shown()) cell->Owner().SetAsLastSibling();

    Owner().GetInParents<InventoryView>()->DeselectAll(true);
}

Ref<InventoryElement> InventoryElementsController::FindCell(std::string_view itemId) const {
    const auto shown = _cells.Shown();
    const auto cell = std::ranges::find_if(shown, [&](const auto& each) { return each->StorageStack->Holds(itemId); });
    return cell != shown.end() ? *cell : nullptr;
}

void InventoryElementsController::MoveItemImageTo(std::string_view itemId, Vec2 target) {
    // A copy still in flight is removed even if no cell holds the new item.
    ClearAnimations();
    const Ref<InventoryElement> cell = FindCell(itemId);
    if (!cell) return;
    Image& copy = MakeFloatingCopy(cell->Icon());
    copy.color = copy.color.WithAlpha(0.83f);
    _flyingCopy = copy.Owner();
    copy.Animate(copy.GetRect().ScreenPosition(), target, 1.5f,
                 [&copy](Vec2 at) { copy.GetRect().SetScreenPosition(at); })
        .With(Ease::Out)
        .Then([&copy] { copy.Owner().Destroy(); });
}

void InventoryElementsController::ClearAnimations() {
    if (_flyingCopy) _flyingCopy->Destroy();
}

} // namespace mt
