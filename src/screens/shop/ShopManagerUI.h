#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "engine/ui/RowList.h"
#include "rules/design/ShopRecords.h"

namespace mt {

class BuyWindowUI;
class LootboxBuyWindowUI;
class MailShopObject;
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

    /// Makes all cards anew; a hidden shop does so when it is next shown.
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
    void AddOffers();
    void AddPack(const ShopResource& card, std::string_view offerId = {});
    void AddSingles(const std::vector<const ShopResource*>& cards);
    void MailItemsUpdate();
    void UpdateNotifiers();
    void PurchaseComplete(const std::string& productId);
    void PurchaseFailed(const std::string& productId);

    std::vector<ShopTab> _tabs;
    TemplatePath _resourcePackObject, _resourceObject, _resourceItem, _currencyObject, _mailObject, _noOfferObject;
    Ref<BuyWindowUI> _buyWindowUI;
    Ref<LootboxBuyWindowUI> _lootboxBuyWindowUI;
    Ref<Button> _btnClose;
    Ref<Node> _emptyMail;
    RowList<MailShopObject> _mail;
    std::string _pendingProduct;
    std::function<void()> _onComplete;
};

} // namespace mt
