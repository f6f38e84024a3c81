#include "screens/shop/ShopManagerUI.h"

#include <utility>

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "rules/design/Definitions.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/ShopModule.h"
#include "rules/economy/SpecialOfferModule.h"
#include "rules/player/TutorialModule.h"
#include "screens/purchases/StoreManager.h"
#include "screens/shop/LootboxBuyWindowUI.h"
#include "screens/shop/MailShopObject.h"
#include "screens/shop/ShopCards.h"
#include "ui/SimpleUI.h"
#include "ui/dialogs/WaitingPopUp.h"

namespace mt {

namespace {

bool IsOnSale(const ShopResource& card) { return card.Enabled && (card.Ads || StoreManager::Find(card.InappID)); }

bool SellsItems(ShopType type) {
    return type == ShopType::Best || type == ShopType::Resource || type == ShopType::Equipment;
}

} // namespace

void ShopTab::Declare(Fields& fields) {
    fields.Required(MT_FIELD(type));
    fields.Required(MT_FIELD(toggle));
    fields.Required(MT_FIELD(list));
}

void ShopManagerUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_tabs));
    fields.Required(MT_FIELD(_resourcePackObject));
    fields.Required(MT_FIELD(_resourceObject));
    fields.Required(MT_FIELD(_resourceItem));
    fields.Required(MT_FIELD(_currencyObject));
    fields.Required(MT_FIELD(_mailObject));
    fields.Required(MT_FIELD(_noOfferObject));
    fields.Required(MT_FIELD(_buyWindowUI));
    fields.Required(MT_FIELD(_lootboxBuyWindowUI));
    fields.Required(MT_FIELD(_btnClose));
    fields.Required(MT_FIELD(_emptyMail));
}

void ShopManagerUI::OnCreate() {
    _btnClose->onClick.Add(this, SimpleUI::Hide<ShopManagerUI>);
    for (const ShopTab& tab : _tabs)
        tab.toggle->onChanged.Add(this, [list = tab.list](bool on) { list->SetActive(on); });
    Events().SubscribeTo<MailStorageUpdatedEvent>(this, &ShopManagerUI::MailItemsUpdate);
    ShowContent(_tabs.front().type);
}

void ShopManagerUI::OnEnable() {
    UpdateShop();
    if (Tab(ShopType::Mail).toggle->IsOn() && Rules<MailStorageModule>().GetAllItems().empty())
        ShowContent(ShopType::Best);
}

const ShopTab& ShopManagerUI::Tab(ShopType type) const {
    const auto tab = std::ranges::find(_tabs, type, &ShopTab::type);
    if (tab == _tabs.end()) throw Error("the shop has no tab {}", NameOf(type));
    return *tab;
}

Ref<Node> ShopManagerUI::Content(ShopType type) const { return Tab(type).list->Find("View/Content"); }

void ShopManagerUI::ShowContent(ShopType type) {
    for (const ShopTab& tab : _tabs) {
        tab.toggle->SetOnQuietly(tab.type == type);
        tab.list->SetActive(tab.type == type);
    }
}

void ShopManagerUI::UpdateShop() {
    if (!Owner().IsActive()) return;
    std::vector<const ShopResource*> cards;
    for (const ShopResource& card : Definitions::GetAll<ShopResource>()) cards.push_back(&card);
    std::ranges::stable_sort(cards, {}, &ShopResource::ShopOrder);

    for (const ShopTab& tab : _tabs) Content(tab.type)->DestroyChildren();
    AddOffers();
    for (const ShopResource* card : cards)
        if (card->IsPack && IsOnSale(*card) && Rules<ShopModule>().CanBuyCounter(*card)) AddPack(*card);
    AddSingles(cards);
    MailItemsUpdate();
    for (const ShopTab& tab : _tabs) {
        const Ref<Node> content = Content(tab.type);
        const bool hasCards = std::ranges::any_of(content->Children(), [](const Ref<Node>& card) { return !!card; });
        if (tab.type != ShopType::Mail && !hasCards) Instantiate(_noOfferObject, content);
    }
    UpdateNotifiers();
}

void ShopManagerUI::AddOffers() {
    const auto& offers = Rules<SpecialOfferModule>();
    for (const std::string& id : offers.GetActveOffersIds()) {
        const auto* offer = Definitions::TryGet<SpecialOfferConfig>(id);
        if (!offer || !offer->InShop || !offers.CanBuyOffer(id) || !offers.IsOfferActive(id)) continue;
        const auto* pack = Definitions::Get<ShopResource>(
            [offer](const ShopResource& card) { return card.IsPack && card.InappID == offer->InappID; });
        if (pack && StoreManager::Find(pack->InappID) && offers.GetShowTimeLeft(id) > 0) AddPack(*pack, id);
    }
}

void ShopManagerUI::AddPack(const ShopResource& card, std::string_view offerId) {
    const Ref<Node> content = Content(card.ShopType);
    if (SellsItems(card.ShopType)) {
        BuyWindowUIBase& window = card.IsLootbox ? static_cast<BuyWindowUIBase&>(*_lootboxBuyWindowUI) : *_buyWindowUI;
        Instantiate<ShopContentObject>(_resourcePackObject, content).Init(card, window, offerId);
    } else if (card.ShopType != ShopType::Mail) {
        Instantiate<CurrencyContentObject>(_currencyObject, content).Init(card);
    }
}

// Two to a card. The second is whichever single comes next in that tab.
void ShopManagerUI::AddSingles(const std::vector<const ShopResource*>& cards) {
    for (const ShopTab& tab : _tabs) {
        if (!SellsItems(tab.type) && tab.type != ShopType::Experience) continue;
        Ref<Node> pair;
        for (const ShopResource* card : cards) {
            if (card->IsPack || card->ShopType != tab.type || (!pair && !IsOnSale(*card))) continue;
            const bool isFirst = !pair;
            if (isFirst) pair = Instantiate(_resourceObject, Content(tab.type));
            if (Rules<ShopModule>().CanBuyCounter(*card))
                Instantiate<ShopResourceItem>(_resourceItem, pair).InitShop(*card);
            if (!isFirst) pair = {};
        }
    }
}

void ShopManagerUI::MailItemsUpdate() {
    if (!Owner().IsActive()) return;
    auto& mail = Rules<MailStorageModule>();
    mail.CheckAllItems();
    const Ref<Node> content = Content(ShopType::Mail);
    content->DestroyChildren();
    for (const SharedMail& entry : mail.GetAllItems()) {
        auto& row = Instantiate<MailShopObject>(_mailObject, content);
        row.InitItem(entry, *_lootboxBuyWindowUI);
        if (entry->IsLootBox) row.Owner().SetAsFirstSibling();
    }
    _emptyMail->SetActive(mail.GetAllItems().empty());
    ShowBadge(ShopType::Mail, static_cast<int>(mail.GetAllItems().size()));
}

void ShopManagerUI::UpdateNotifiers() {
    for (const ShopTab& tab : _tabs) {
        if (tab.type == ShopType::Mail) continue;
        int count = Rules<ShopModule>().GetAvailableAdsCount(tab.type);
        for (const std::string& id : Rules<SpecialOfferModule>().GetActveOffersIds()) {
            const auto* offer = Definitions::TryGet<SpecialOfferConfig>(id);
            const auto* card = Definitions::Get<ShopResource>([&](const ShopResource& each) { return each.id == id; });
            if (offer && offer->InShop && card && card->ShopType == tab.type) ++count;
        }
        ShowBadge(tab.type, Rules<TutorialModule>().IsTutorialCompleted() ? count : 0);
    }
}

void ShopManagerUI::ShowBadge(ShopType type, int count) {
    Node& badge = *Tab(type).toggle->Owner().Find("Badge");
    badge.SetActive(count > 0);
    badge.Find("Count")->Require<Label>().SetText(std::to_string(count));
}

void ShopManagerUI::Purchase(std::string_view inappID, std::function<void()> onComplete) {
    if (_onComplete) return;
    _pendingProduct = StoreManager::ProductId(inappID);
    _onComplete = std::move(onComplete);
    SimpleUI::GetOrCreate<WaitingPopUp>().ShowAndWait();

    // Here rather than at creation, which a shop that has never been shown has not been through.
    StoreManager& store = *StoreManager::Instance();
    store.OnPurchaseComplete.Set(this, &ShopManagerUI::PurchaseComplete);
    store.onPurchaseFailed.Set(this, &ShopManagerUI::PurchaseFailed);
    store.Purchase(inappID);
}

void ShopManagerUI::PurchaseComplete(const std::string& productId) {
    if (!_onComplete || productId != _pendingProduct) return;
    auto& waiting = SimpleUI::GetOrCreate<WaitingPopUp>();
    waiting.PositiveReslut("purchase_complete");
    waiting.DisableWindow();
    std::exchange(_onComplete, {})();
    UpdateShop();
}

void ShopManagerUI::PurchaseFailed(const std::string& productId) {
    if (!_onComplete || productId != _pendingProduct) return;
    _onComplete = {};
    SimpleUI::GetOrCreate<WaitingPopUp>().NegativeResult(productId);
}

} // namespace mt
