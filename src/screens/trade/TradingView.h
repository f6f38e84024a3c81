#pragma once

#include "kit/RedrawOnChange.h"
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
    void Redraw();
    void GetReward();

    Ref<Node> _tradeActive, _tradeInActive;
    Ref<Label> _traderText;
    /// It stays pressable, green once the order is filled and grey until then.
    Ref<Button> _getRewardButton;
    SpritePtr _greenButton, _grayButton;
    Ref<RewardItemVsCount> _result;
    Ref<TradeRequrrementsController> _requirementsController;
    RedrawOnChange _redraw;
};

} // namespace mt
