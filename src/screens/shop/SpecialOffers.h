#pragma once

#include "engine/ui/RowList.h"
#include "rules/design/ShopRecords.h"
#include "ui/PopUp.h"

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
    void OnFrame() override;

    Ref<Image> _specialOfferImage;
    Ref<Label> _specialOfferTimerText, _discountAmount;
    std::string _offerId;
};

/// The window of an offer. It goes on selling when the offer's time is up.
class SpecialOfferUI : public PopUp {
public:
    void Declare(Fields& fields) override;
    static void Show(const SpecialOfferConfig& offer);

private:
    void OnFrame() override;
    void Fill(const SpecialOfferConfig& offer);

    Ref<Label> _offerName, _offerDescription, _offerNewCost, _offerOldCost, _discountAmount, _timer;
    Ref<Image> _offerImage, _backgroundImage;
    Ref<Button> _buyButton, _closeButton;
    Ref<Node> _items;
    TemplatePath _itemCell;
    RowList<RewardItemVsCount> _cells;
    std::string _specialOfferId;
};

} // namespace mt
