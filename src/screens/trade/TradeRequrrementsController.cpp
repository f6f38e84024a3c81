/*
 * Draws the lines of a contract as cells that accept goods dragged from the player's inventory.
 * Setup builds the cells from the lines function and hands each the delivery callback; a drop
 * calls it with the slot, and the owner of the panel does the delivering. The resulting
 * ItemsTradeChangeEvent updates the same cells in place. Setup must run again for another
 * contract.
 */
#include "screens/trade/TradeRequrrementsController.h"

#include "engine/ui/Ui.h"
#include "kit/Icons.h"
#include "kit/ProgressText.h"
#include "kit/hints/TouchHandlers.h"
#include "rules/design/Definitions.h"
#include "rules/items/PlayerInventoryModule.h"
#include "screens/cells/InventoryElement.h"

namespace mt {

void TradeElementWithCount::Declare(Fields& fields) {
    fields.Required(MT_FIELD(Icon));
    fields.Required(MT_FIELD(Counter));
    fields.Required(MT_FIELD(_selection));
}

void TradeElementWithCount::Setup(const GameItem& item, Delivery deliver) {
    _item = &item;
    _deliver = std::move(deliver);
    Icon->sprite = LoadIcon(item);
    Owner().SetName(item.Id);
    Owner().GetOrAdd<ImmediateHintTouch>().Setup(&item);
}

void TradeElementWithCount::Show(const TradeIteInfo& line) {
    // The icon stays faint while goods are missing and turns solid once the line is filled.
    Icon->color = Icon->color.WithAlpha(line.Missing() > 0 ? 0.35f : 1);
    Counter->SetText(ProgressText(line.Added, line.Needed));
}

bool TradeElementWithCount::CanRecieve(const IGameItemReciever& sender) const {
    const auto* cell = sender.As<InventoryElement>();
    // Accepts cells of the player's own inventory whose item is the very same record, as pointers
    // are compared. Before Setup there is no item and nothing fits.
    return cell && cell->StorageIndex == PlayerInventoryModule::PlayerInventoryId && _item && cell->Item() == _item;
}

void TradeElementWithCount::RecieveGameItem(IGameItemReciever& sender) {
    // Expects a sender that CanRecieve has accepted, since the kind of cell is checked there.
    _deliver(sender.As<InventoryElement>()->IndexOfStack);
}

void TradeRequrrementsController::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_tradeElementWithCountSample));
    fields.Required(MT_FIELD(_firstRow));
    fields.Required(MT_FIELD(_secondRow));
}

void TradeRequrrementsController::Setup(std::function<const TradeLines*()> lines,
                                        const TradeElementWithCount::Delivery& deliver) {
    _info = std::move(lines);
    _elements.clear();
    std::vector<std::pair<int32_t, const TradeIteInfo*>> entries;
    const TradeLines* contract = _info();
    if (contract)
        for (const auto& [itemHash, line] : *contract) entries.emplace_back(itemHash, &line);

    const size_t count = entries.size();
    // Up to three lines stay in one row; from four on the first row takes the odd one. Five lines
    // give 5 - 2 = 3 and 2, four give 2 and 2.
    const size_t inFirstRow = count < 4 ? count : count - count / 2;
    if (contract) _secondRow->SetActive(inFirstRow < count);
    const auto draw = [&](TradeElementWithCount& element, const std::pair<int32_t, const TradeIteInfo*>& line) {
        element.Setup(Definitions::Item(line.first), deliver);
        element.Show(*line.second);
        // Both rows add to this one list, the first row first, so it follows the order of the
        // contract.
        _elements.emplace_back(element);
    };
    const std::span all(entries);
    _first.Show(_firstRow, _tradeElementWithCountSample, all.first(inFirstRow), draw);
    _second.Show(_secondRow, _tradeElementWithCountSample, all.subspan(inFirstRow), draw);
}

void TradeRequrrementsController::OnCreate() {
    _redraw.Watch(this, &TradeRequrrementsController::Redraw).On<ItemsTradeChangeEvent>();
}

void TradeRequrrementsController::Redraw() {
    const TradeLines* contract = _info ? _info() : nullptr;
    // A closed contract, or one with another number of lines than there are cells, leaves the
    // cells as they are.
    if (!contract || contract->size() != _elements.size()) return;
    // Cells and lines are matched by position alone, which works as long as the contract lists its
    // lines in the order that Setup saw.
    for (size_t i = 0; const auto& [itemHash, line] : *contract) _elements[i++]->Show(line);
}

} // namespace mt
