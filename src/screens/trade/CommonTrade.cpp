/*
 * Shows one repair, takes goods for it from the player's inventory and completes it. ShowFor picks
 * the trade by its index, and the other methods look its lines up afresh through Lines, which may
 * give null. A change to the trade comes back as ItemsTradeChangeEvent and updates the button.
 */
#include "screens/trade/CommonTrade.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "kit/SimpleUI.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "screens/inventory/InventoryView.h"
#include "services/analytics/AnalManager.h"

namespace mt {

void CommonTrade::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_requirementsController));
    fields.Required(MT_FIELD(_completeButton));
    fields.Required(MT_FIELD(TopTItle));
    fields.Required(MT_FIELD(TitleTExtOfTrade));
    fields.Required(MT_FIELD(DescriptionOfTrade));
    fields.Required(MT_FIELD(ImageOfTradeItem));
}

void CommonTrade::OnCreate() {
    _completeButton->onClick.Add(this, &CommonTrade::Complete);
    _redraw.Watch(this, &CommonTrade::Redraw).On<ItemsTradeChangeEvent>();
}

const TradeLines* CommonTrade::Lines() const { return Rules<ItemsTradeModule>().GetInfo(_currentTradeIndex); }

void CommonTrade::ShowFor(int tradeIndx, std::string_view tradeName) {
    // An unknown index changes nothing, so the panel keeps the trade it had.
    if (!Rules<ItemsTradeModule>().Exist(tradeIndx)) return;
    _currentTradeIndex = tradeIndx;
    _currentTradeName = tradeName;

    const auto& site = Definitions::Require<PreBuilds>(tradeName);
    const GameItem& product = Definitions::Item(site.ProductID);
    TopTItle->SetKey(site.GetNameKey());
    ImageOfTradeItem->sprite = LoadIcon(site.Icon);
    TitleTExtOfTrade->SetKey(product.GetNameKey());
    DescriptionOfTrade->SetKey(product.GetDescriptionKey());

    // Goods waiting in the mail are added before the rows are set up, so their first drawing
    // already counts them.
    Rules<ItemsTradeModule>().AutoAddItemsFromMailStorage(tradeIndx);
    _requirementsController->Setup([this] { return Lines(); }, [this](int stackIndex) { Deliver(stackIndex); });
    _redraw.Request();
}

void CommonTrade::Deliver(int stackIndex) {
    // Lines is asked again after the delivery, because the report needs the new amounts and the
    // trade may be gone by then.
    if (Lines() && Rules<ItemsTradeModule>().AddItemsFromPlayerInvetory(_currentTradeIndex, stackIndex) && Lines())
        AnalManager::BuildSiteUpdate(_currentTradeName, *Lines());
}

void CommonTrade::Redraw() {
    _completeButton->SetInteractable(Lines() && Rules<ItemsTradeModule>().IsCompleted(_currentTradeIndex));
}

void CommonTrade::Complete() {
    // A refused completion reports nothing and leaves the inventory open.
    if (!Rules<ItemsTradeModule>().CompleteTrade(_currentTradeIndex)) return;
    AnalManager::BuildSiteComplete(_currentTradeName);
    SimpleUI::Hide<InventoryView>();
}

} // namespace mt
