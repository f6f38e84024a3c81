/*
 * Shows the trader's current order and hands over its reward. Each time the panel is enabled, it
 * fills in the text, the first reward and the requirement lines of an active order. Redraw follows
 * ItemsTradeChangeEvent and switches between the active and the empty view. All state of the order
 * stays in TradeIslandModule, which is asked anew each time.
 */
#include "screens/trade/TradingView.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/SimpleUI.h"
#include "rules/design/Definitions.h"
#include "rules/design/ShopRecords.h"
#include "rules/economy/TradeIslandModule.h"
#include "screens/inventory/InventoryView.h"
#include "screens/rewards/RewardWindow.h"
#include "services/localization/GameLocalization.h"

namespace mt {

void TradingView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_tradeActive));
    fields.Required(MT_FIELD(_tradeInActive));
    fields.Required(MT_FIELD(_traderText));
    fields.Required(MT_FIELD(_getRewardButton));
    fields.Required(MT_FIELD(_greenButton));
    fields.Required(MT_FIELD(_grayButton));
    fields.Required(MT_FIELD(_result));
    fields.Required(MT_FIELD(_requirementsController));
}

void TradingView::OnCreate() {
    _getRewardButton->onClick.Add(this, &TradingView::GetReward);
    _redraw.Watch(this, &TradingView::Redraw).On<ItemsTradeChangeEvent>();
}

void TradingView::OnEnable() {
    const auto& trader = Rules<TradeIslandModule>();
    // Without an order there is no config or reward to read; Redraw sets the text for that case.
    if (trader.IsActive()) {
        _traderText->SetKey(trader.GetTradeConfig()->Description);
        const auto [itemHash, count] = trader.FirstReward();
        _result->Setup(Definitions::Item(itemHash), count);
        _requirementsController->Setup(
            [] { return Rules<TradeIslandModule>().GetInfo(); },
            [](int stackIndex) { Rules<TradeIslandModule>().AddItemsFromPlayerStorage(stackIndex); });
    }
}

void TradingView::Redraw() {
    const auto& trader = Rules<TradeIslandModule>();
    _tradeActive->SetActive(trader.IsActive());
    _tradeInActive->SetActive(!trader.IsActive());
    _getRewardButton->Owner().Require<Image>().sprite =
        trader.IsActive() && trader.IsCompleted() ? _greenButton : _grayButton;
    if (!trader.IsActive()) _traderText->SetKey("no_trade_title");
}

void TradingView::GetReward() {
    // Read before GetReward, so that the window lists the rewards of the order being handed in,
    // whatever GetReward does to it.
    const ItemCounts rewards = Rules<TradeIslandModule>().GetCurrRewards();
    // The button can be pressed at any time, so this is where an order that cannot be rewarded yet
    // stops.
    if (!Rules<TradeIslandModule>().GetReward()) return;
    // Hide is passed as a function for the reward window to call, so the inventory is not closed
    // at this point.
    SimpleUI::GetOrCreate<RewardWindow>().ShowReward(
        Localize("reward_trader_title"), Localize("reward_trader_description"),
        Sprite::Load(std::string(ShopIconFolder) + "trader_reward_icon"), rewards, SimpleUI::Hide<InventoryView>);
}

} // namespace mt
