/*
 * Fills the shop's cards and decides what a press on each one does. Fill sets the parts that the
 * cards share, and each Init or InitShop adds its counter and click handler. Packs pass the press
 * on to a buy window, currency cards credit the player directly, and single items go to the mail
 * once paid for. The handlers and ShopContentObject keep references to the ShopResource, so the
 * records must outlive the cards.
 */
#include "screens/shop/ShopCards.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/design/Definitions.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/economy/ShopModule.h"
#include "rules/economy/SpecialOfferModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/StatisticModule.h"
#include "screens/purchases/StoreManager.h"
#include "screens/shop/BuyWindows.h"
#include "screens/shop/Goods.h"
#include "screens/shop/ShopManagerUI.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"

namespace mt {

namespace {

// Experience returns early and so stores no purchase statistic. Any type other than Experience and
// Gold is credited as black marks.
void GrantCurrency(const ShopResource& card) {
    const int total = PackTotal(card);
    if (card.ShopType == ShopType::Experience) return Rules<ExperienceModule>().AddExp(total);
    if (card.ShopType == ShopType::Gold) {
        Rules<MoneyModule>().AddMoney(total);
    } else {
        Rules<BlackMarkModule>().AddMark(total);
        // Comes after AddMark, so the amount reported last already includes this pack.
        AnalManager::BlackMarkGet("Shop", card.InappID, total, Rules<BlackMarkModule>().GetMarksAmount());
    }
    Rules<StatisticModule>().StoreStatitic(ActionType::ItemBought, card.id, 1);
}

} // namespace

void RibbonView::Show(ShopRibbon ribbon) {
    Owner().SetActive(ribbon != ShopRibbon::None);
    // None has no picture or text to load, so the hidden ribbon keeps its old ones.
    if (ribbon == ShopRibbon::None) return;
    Owner().Require<Image>().sprite = LoadShopSprite(fmt::format("{}_ribbon", NameOf(ribbon)));
    _ribbonText->SetText(Localize(fmt::format("{}_key", NameOf(ribbon))));
}

void ShopCard::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_name));
    fields.Required(MT_FIELD(_description));
    fields.Required(MT_FIELD(_counter));
    fields.Required(MT_FIELD(_image));
    fields.Required(MT_FIELD(_button));
    fields.Required(MT_FIELD(_buttonTitle));
    fields.Required(MT_FIELD(_notifObject));
    fields.Optional(MT_FIELD(_ribbon));
}

void ShopCard::Fill(const ShopResource& card, SpritePtr picture, std::string_view videoKey) {
    Owner().SetName(card.id);
    _name->SetText(Localize(card.GetNameKey()));
    _description->SetText(Localize(card.GetDescriptionKey()));
    _image->sprite = std::move(picture);
    // A video card has no price to ask the store for, so it takes the text of videoKey.
    _buttonTitle->SetText(card.Ads ? Localize(videoKey) : StoreManager::PriceOf(card.InappID));
    _notifObject->SetActive(card.Ads);
    if (_ribbon) _ribbon->Show(card.SpecialOffer);
}

void ShopContentObject::Declare(Fields& fields) {
    ShopCard::Declare(fields);
    fields.Required(MT_FIELD(_icons));
    fields.Required(MT_FIELD(_iconCell));
    fields.Required(MT_FIELD(_moreCell));
    fields.Required(MT_FIELD(_timer));
    fields.Required(MT_FIELD(_adsTimerText));
}

void ShopContentObject::OnCreate() {
    _redraw.Watch(this, &ShopContentObject::Redraw)
        .On<PurchaseElementEvent>()
        .On<SpecialOfferChangedEvent>()
        .EverySecond();
}

void ShopContentObject::Init(const ShopResource& card, BuyWindowUIBase& window, std::string_view offerId) {
    _currentResource = &card;
    // Kept as a copy, because offerId is only a view of the caller's string.
    _specialOfferId = offerId;
    Fill(card, LoadShopSprite(card.ImageName));
    const int left =
        offerId.empty() ? Rules<ShopModule>().BuyCounterLeft(card) : Rules<SpecialOfferModule>().BuyCountLeft(offerId);
    // A count of -1 means that there is no limit, and leaves the counter blank.
    _counter->SetText(left != -1 ? fmt::format("{}: {}", Localize("Left_key"), left) : "");
    // What the last card's offer or video left.
    _timer->SetText("");
    _button->Owner().SetActive(true);
    _adsTimerText->Owner().SetActive(false);
    ShowDrops();
    _redraw.Request();
    // The handler carries its own copy of the offer's id, so filling this row with another offer
    // cannot change what an open window will sell. With an empty id the end action does nothing.
    _button->onClick.Set(&window, [&window, &card, offer = _specialOfferId] {
        window.Show(card, [offer] {
            if (!offer.empty()) Rules<SpecialOfferModule>().BuyOffer(offer);
        });
    });
}

void ShopContentObject::ShowDrops() {
    constexpr size_t MostIcons = 5;
    Drops drops = DropsOf(*_currentResource);
    // Rarest first, so that the drops cut off below are the most common ones.
    SortByRarity(drops, -1);
    _drops.Show(_icons, _iconCell, std::span(drops).first(std::min(drops.size(), MostIcons)),
                [](ShopDropObject& cell, const auto& drop) { cell.Init(drop); });
    // With 8 drops, five icons are shown and the extra cell reads +3. With exactly 5 there is no
    // extra cell.
    _more.ShowCount(_icons, _moreCell, drops.size() > MostIcons ? 1 : 0,
                    [&](Label& more, int) { more.SetText(fmt::format("+{}", drops.size() - MostIcons)); });
}

void ShopContentObject::Redraw() {
    // The watch starts at creation, so a tick can arrive before Init has given the row a card.
    if (!_currentResource) return;
    if (!_specialOfferId.empty()) {
        const int64_t left = Rules<SpecialOfferModule>().GetShowTimeLeft(_specialOfferId);
        // An expired offer is dropped by rebuilding the whole shop. The return matters, as the
        // rebuild may have given this row another card.
        if (left <= 0) return SimpleUI::GetOrCreate<ShopManagerUI>().UpdateShop();
        // Hours do not wrap into days: 93784 seconds show as 26:03:04.
        _timer->SetText(fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60));
    }
    if (!_currentResource->Ads) return;
    // While the next video is not ready, the wait takes the place of the button: 5400 seconds show
    // as 1 hour and 30 minutes.
    const int64_t wait = Rules<ShopModule>().GetTimeLeft(*_currentResource);
    _button->Owner().SetActive(wait <= 0);
    _adsTimerText->Owner().SetActive(wait > 0);
    if (wait > 0)
        _adsTimerText->SetText(
            fmt::format("{}{} {}{}", wait / 3600 % 24, Localize("hour"), wait / 60 % 60, Localize("minute")));
}

void CurrencyContentObject::Init(const ShopResource& card) {
    Fill(card, LoadShopSprite(card.ImageName), "for_free");
    // The card must have at least one drop here, as at(0) throws on an empty list.
    _counter->SetText(card.ShopType == ShopType::Experience
                          ? fmt::format("{} {}", DropsOf(card).at(0).Count, Localize("exp_key"))
                          : Localize(card.GetCounterKey()));
    _button->onClick.Set(this, [&card] {
        const auto grant = [&card] { GrantCurrency(card); };
        // Checked before either way of paying, so a pack that goes over the limit costs the player
        // neither a video nor money.
        if (card.ShopType == ShopType::BlackMark && IsTooManyMarks(card))
            YesNoDialog::Show(Localize("Too_Many_Black_Marks_Title_Key"), Localize("Too_Many_Black_Marks_Descr_Key"),
                              Localize("Too_Many_BlackMarks_Ok_Key"));
        else if (card.Ads)
            Sell(card, grant);
        else
            SimpleUI::GetOrCreate<ShopManagerUI>().Purchase(card.InappID, grant);
    });
}

void ShopResourceItem::InitShop(const ShopResource& card) {
    Fill(card, LoadIcon(card.ImageName + "_icon"));
    // Only the first drop is sold. The handler keeps this copy, so the item granted is the one
    // whose count the card shows.
    const DropModule::DropObject goods = DropsOf(card).at(0);
    _counter->SetText(std::to_string(goods.Count));
    _button->onClick.Set(this, [&card, goods] {
        Sell(card, [&card, goods] {
            Rules<MailStorageModule>().AddItem(goods.Id, goods.Count, card.id, false, MailStorageModule::Forever);
        });
    });
}

} // namespace mt
