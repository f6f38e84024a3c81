#pragma once

#include "screens/shop/OfferTiles.h"

namespace mt {

struct SpendMoneyFalseEvent;

/// Offers the coin pack that best covers a payment which was refused.
class CoinsShopUI : public PopUp {
public:
    void Declare(Fields& fields) override;
    /// From now on every refused payment opens it.
    void Listen();

private:
    void SpendMoneyFalseHandler(const SpendMoneyFalseEvent& event);

    Ref<Label> _windowDescription, _buyButtonText;
    Ref<Button> _buyButton, _closeButton;
    bool _listens = false;
};

/// Sells black marks to the dead.
class BlackMarkPanel : public OfferTiles {
public:
    static void Show();
};

} // namespace mt
