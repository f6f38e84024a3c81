#pragma once

#include "kit/RedrawOnChange.h"
#include "screens/trade/TradeRequrrementsController.h"

namespace mt {

/// The inventory screen's panel for the repair of a broken workshop.
class CommonTrade : public Component {
public:
    void Declare(Fields& fields) override;

    /// The name is the id of the `PreBuilds` record.
    void ShowFor(int tradeIndx, std::string_view tradeName);
    int CurrentTradeIndex() const { return _currentTradeIndex; }
    /// From a slot of the player's inventory.
    void Deliver(int stackIndex);

private:
    void OnCreate() override;
    void OnDisable() override { _currentTradeIndex = -1; }
    void Redraw();
    const TradeLines* Lines() const;
    void Complete();

    Ref<TradeRequrrementsController> _requirementsController;
    Ref<Button> _completeButton;
    Ref<Label> TopTItle, TitleTExtOfTrade, DescriptionOfTrade;
    Ref<Image> ImageOfTradeItem;
    int _currentTradeIndex = -1;
    std::string _currentTradeName;
    RedrawOnChange _redraw;
};

} // namespace mt
