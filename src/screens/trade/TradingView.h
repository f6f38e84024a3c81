#pragma once

#include "screens/cells/RewardItemVsCount.h"
#include "screens/trade/TradeRequrrementsController.h"

namespace mt {

/// The inventory screen's panel for the trader's order.
class TradingView : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void GetReward();

    Ref<Node> _tradeActive, _tradeInActive;
    Ref<Label> _traderText;
    Ref<Button> _getRewardButton;
    Ref<RewardItemVsCount> _result;
    Ref<TradeRequrrementsController> _requirementsController;
};

} // namespace mt
