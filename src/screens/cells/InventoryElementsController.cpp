#include "screens/cells/InventoryElementsController.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "rules/items/StoragesModule.h"
#include "screens/inventory/InventoryView.h"

namespace mt {

bool InventoryStorage::Exists() const {
    return StorageId < StoragesModule::FirstRegisteredId || Rules<StoragesModule>().Contains(StorageId);
}

std::vector<SharedStack> InventoryStorage::GetAllStorageStacksItems() const {
    if (!Exists()) return {};
    const auto& all = Rules<StoragesModule>().GetAllElements(StorageId);
    std::vector<SharedStack> shown(all.begin() + ElementsOffset, all.end());
    if (MaxCount >= 0) shown.resize(MaxCount);
    return shown;
}

void InventoryElementsController::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_content));
    fields.Required(MT_FIELD(_cellTemplate));
    fields.Required(MT_FIELD(_lockedTemplate));
}

void InventoryElementsController::Init(InventoryStorage storage, int lockedSize) {
    Clear();
    _storage = storage;
    _lockedSize = lockedSize;
    Rules<StoragesModule>().SubscribeToChange(this, &InventoryElementsController::Refresh, storage.StorageId);
    Refresh();
    if (const auto list = _content->GetInParents<ScrollView>()) list->ScrollTo(0);
}

void InventoryElementsController::Clear() {
    if (const auto storage = std::exchange(_storage, {}))
        Rules<StoragesModule>().UnsubscribeToChange(this, &InventoryElementsController::Refresh, storage->StorageId);
    _cells.clear();
    _lockedCells.clear();
    _content->DestroyChildren();
}

void InventoryElementsController::Refresh() {
    if (!_storage) return;
    const std::vector<SharedStack> stacks = _storage->GetAllStorageStacksItems();
    while (_cells.size() > stacks.size()) {
        const Ref<InventoryElement> spare = _cells.back();
        _cells.pop_back();
        spare->Owner().Destroy();
    }
    while (_cells.size() < stacks.size()) {
        auto& cell = Instantiate<InventoryElement>(_cellTemplate, _content);
        cell.Owner().SetName(fmt::format("Cell{}", _cells.size()));
        cell.Join(_taps);
        _cells.emplace_back(cell);
    }
    for (int i = 0; i < std::ssize(stacks); ++i)
        _cells[i]->SetStorage(stacks[i], i + _storage->ElementsOffset, _storage->StorageId);

    const auto locked = std::max<ptrdiff_t>(_lockedSize - std::ssize(_cells), 0);
    for (; std::ssize(_lockedCells) > locked; _lockedCells.pop_back()) _lockedCells.back()->Destroy();
    while (std::ssize(_lockedCells) < locked) _lockedCells.emplace_back(Instantiate(_lockedTemplate, _content));
    for (const Ref<Node>& cell : _lockedCells) cell->SetAsLastSibling();

    Owner().GetInParents<InventoryView>()->DeselectAll(true);
}

Ref<InventoryElement> InventoryElementsController::FindCell(std::string_view itemId) const {
    const auto cell = std::ranges::find_if(_cells, [&](const auto& each) { return each->StorageStack->Holds(itemId); });
    return cell != _cells.end() ? *cell : nullptr;
}

void InventoryElementsController::MoveItemImageTo(std::string_view itemId, Vec2 target) {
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
