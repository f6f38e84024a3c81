#pragma once

#include "engine/ui/RowList.h"
#include "kit/PopUp.h"
#include "kit/RedrawOnChange.h"
#include "rules/design/ShopRecords.h"

namespace mt {

class RewardItemVsCount;
class SpecialOfferItemHUD;

/// Starts the offers whose time has come, and keeps a badge on the world map for each that runs.
class SpecialOfferManager : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_badge)); }
    /// Starts one offer at most, and tells whether it did. Opens the window of an offer that is newly on show.
    bool SetSpecialOffers();

private:
    TemplatePath _badge;
    RowList<SpecialOfferItemHUD> _badges;
};

class SpecialOfferItemHUD : public Component {
public:
    void Declare(Fields& fields) override;
    void StartOnHUDOffer(const SpecialOfferConfig& offer);

private:
    void OnCreate() override;
    /// Also ends the offer when its time is up.
    void Redraw();

    Ref<Image> _specialOfferImage;
    Ref<Label> _specialOfferTimerText, _discountAmount;
    std::string _offerId;
    RedrawOnChange _redraw;
};

/// The window of an offer. It goes on selling when the offer's time is up.
class SpecialOfferUI : public PopUp {
public:
    void Declare(Fields& fields) override;
    static void Show(const SpecialOfferConfig& offer);

private:
    void OnCreate() override;
    void Fill(const SpecialOfferConfig& offer);
    void ShowTimeLeft();

    Ref<Label> _offerName, _offerDescription, _offerNewCost, _offerOldCost, _discountAmount, _timer;
    Ref<Image> _offerImage, _backgroundImage;
    Ref<Button> _buyButton, _closeButton;
    Ref<Node> _items;
    TemplatePath _itemCell;
    RowList<RewardItemVsCount> _cells;
    std::string _specialOfferId;
    RedrawOnChange _timeLeft;
};

} // namespace mt
