#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "engine/ui/RowList.h"
#include "kit/RedrawOnChange.h"
#include "rules/design/ShopRecords.h"

namespace mt {

class BuyWindowUI;
class LootboxBuyWindowUI;
class CurrencyContentObject;
class MailShopObject;
class ShopContentObject;
class ShopResourceItem;
class Toggle;

/// One of the shop's tabs, with the list that it shows.
struct ShopTab {
    void Declare(Fields& fields);

    ShopType type = ShopType::Best;
    Ref<Toggle> toggle;
    Ref<Node> list;
};

/// The shop and the inbox. It also carries every purchase to the store, whether it is on the screen or not.
class ShopManagerUI : public Component {
public:
    void Declare(Fields& fields) override;

    /// Draws all cards again; a hidden shop does so when it is next shown.
    void UpdateShop();
    void ShowContent(ShopType type);
    /// The grant runs only when this product has been bought. Ignored while another purchase is pending.
    void Purchase(std::string_view inappID, std::function<void()> onComplete);

private:
    void OnCreate() override;
    void OnEnable() override;

    const ShopTab& Tab(ShopType type) const;
    Ref<Node> Content(ShopType type) const;
    void ShowBadge(ShopType type, int count);
    /// A pack on sale, or offered under this id.
    struct Pack {
        const ShopResource* card;
        std::string offerId;
    };
    /// The cards of a tab: its packs in one of the first two, then its singles two to a card.
    struct TabRows {
        RowList<ShopContentObject> packs;
        RowList<CurrencyContentObject> currencies;
        RowList<Layout> pairs;
        /// Those of each pair, by its place.
        std::vector<RowList<ShopResourceItem>> singles;
        /// Says so when there are none.
        Ref<Node> nothing;
    };

    std::vector<Pack> OffersOnSale() const;
    void ShowTab(ShopType type, TabRows& rows, const std::vector<Pack>& packs,
                 const std::vector<const ShopResource*>& cards);
    void MailItemsUpdate();
    void UpdateNotifiers();
    void PurchaseComplete(const std::string& productId);
    void PurchaseFailed(const std::string& productId);

    std::vector<ShopTab> _tabs;
    /// By the place of the tab.
    std::vector<TabRows> _tabRows;
    TemplatePath _resourcePackObject, _resourceObject, _resourceItem, _currencyObject, _mailObject, _noOfferObject;
    Ref<BuyWindowUI> _buyWindowUI;
    Ref<LootboxBuyWindowUI> _lootboxBuyWindowUI;
    Ref<Button> _btnClose;
    Ref<Node> _emptyMail;
    /// Says that nothing is charged; shown only while the test store sells.
    Ref<Node> _storeNote;
    RowList<MailShopObject> _mail;
    RedrawOnChange _mailRedraw;
    std::string _pendingProduct;
    std::function<void()> _onComplete;
};

} // namespace mt
