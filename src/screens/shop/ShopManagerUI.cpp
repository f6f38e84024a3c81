/*
 * Builds the shop's tabs from the card definitions and carries out store purchases for the screens
 * that ask. UpdateShop gathers offers and packs, and ShowTab lays out each tab other than the
 * mail. The mail has its own redraw, because it also changes when its storage does. Purchase keeps
 * one pending request in _onComplete and _pendingProduct, which the store's answer then settles.
 * UpdateShop and MailItemsUpdate do nothing while the shop is hidden, and OnEnable catches up.
 */
#include "screens/shop/ShopManagerUI.h"

#include <ranges>
#include <utility>

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/WaitingPopUp.h"
#include "rules/design/Definitions.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/ShopModule.h"
#include "rules/economy/SpecialOfferModule.h"
#include "rules/player/TutorialModule.h"
#include "screens/purchases/StoreManager.h"
#include "screens/shop/LootboxBuyWindowUI.h"
#include "screens/shop/MailShopObject.h"
#include "screens/shop/ShopCards.h"

namespace mt {

namespace {

// A video card needs no store product, while any other card is on sale only if the store knows its
// InappID.
bool IsOnSale(const ShopResource& card) { return card.Enabled && (card.Ads || StoreManager::Find(card.InappID)); }

// These tabs show packs through a buy window and may also hold single items. The others show
// currency cards.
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
    fields.Required(MT_FIELD(_storeNote));
}

void ShopManagerUI::OnCreate() {
    _btnClose->onClick.Add(this, SimpleUI::Hide<ShopManagerUI>);
    // Each toggle switches only its own list, and the handler holds a copy of that list's
    // reference.
    for (const ShopTab& tab : _tabs)
        tab.toggle->onChanged.Add(this, [list = tab.list](bool on) { list->SetActive(on); });
    _mailRedraw.Watch(this, &ShopManagerUI::MailItemsUpdate).On<MailStorageUpdatedEvent>();
    // There must be at least one tab, since front() on an empty list is undefined.
    ShowContent(_tabs.front().type);
}

void ShopManagerUI::OnEnable() {
    UpdateShop();
    // A player who left the shop on the mail tab is not brought back to an empty inbox.
    if (Tab(ShopType::Mail).toggle->IsOn() && Rules<MailStorageModule>().GetAllItems().empty())
        ShowContent(ShopType::Best);
}

// Throws for a type without a tab, so the types named in this file, such as Mail and Best, must be
// set up in the scene.
const ShopTab& ShopManagerUI::Tab(ShopType type) const {
    const auto tab = std::ranges::find(_tabs, type, &ShopTab::type);
    if (tab == _tabs.end()) throw Error("the shop has no tab {}", NameOf(type));
    return *tab;
}

Ref<Node> ShopManagerUI::Content(ShopType type) const { return Tab(type).list->Find("View/Content"); }

void ShopManagerUI::ShowContent(ShopType type) {
    for (const ShopTab& tab : _tabs) {
        // Set quietly, so the list is switched by the next line and not through the toggle's
        // handler.
        tab.toggle->SetOnQuietly(tab.type == type);
        tab.list->SetActive(tab.type == type);
    }
}

void ShopManagerUI::UpdateShop() {
    if (!Owner().IsActive()) return;
    std::vector<const ShopResource*> cards;
    for (const ShopResource& card : Definitions::GetAll<ShopResource>()) cards.push_back(&card);
    // A stable sort leaves cards with the same ShopOrder in the order of their definitions.
    std::ranges::stable_sort(cards, {}, &ShopResource::ShopOrder);

    // Offers are collected first, so they stand ahead of the ordinary packs in each tab.
    std::vector<Pack> packs = OffersOnSale();
    for (const ShopResource* card : cards)
        if (card->IsPack && IsOnSale(*card) && Rules<ShopModule>().CanBuyCounter(*card)) packs.push_back({card, {}});
    // Rows are matched to tabs by index. Resizing to the same size keeps the rows from the last
    // update, which ShowTab then works on again.
    _tabRows.resize(_tabs.size());
    for (size_t i = 0; i < _tabs.size(); ++i)
        if (_tabs[i].type != ShopType::Mail) ShowTab(_tabs[i].type, _tabRows[i], packs, cards);
    _mailRedraw.Request();
    UpdateNotifiers();
    _storeNote->SetActive(StoreManager::Instance()->IsInitialized());
}

// Pairs each active offer with the pack that has the same InappID. The offer's id travels with the
// pack, so the card can use the offer's time and limit in place of its own. An offer with no time
// left is dropped here, which is what removes it after a countdown ends.
std::vector<ShopManagerUI::Pack> ShopManagerUI::OffersOnSale() const {
    std::vector<Pack> packs;
    const auto& offers = Rules<SpecialOfferModule>();
    for (const std::string& id : offers.GetActveOffersIds()) {
        const auto* offer = Definitions::TryGet<SpecialOfferConfig>(id);
        if (!offer || !offer->InShop || !offers.CanBuyOffer(id) || !offers.IsOfferActive(id)) continue;
        const auto* pack = Definitions::Get<ShopResource>(
            [offer](const ShopResource& card) { return card.IsPack && card.InappID == offer->InappID; });
        if (pack && StoreManager::Find(pack->InappID) && offers.GetShowTimeLeft(id) > 0) packs.push_back({pack, id});
    }
    return packs;
}

void ShopManagerUI::ShowTab(ShopType type, TabRows& rows, const std::vector<Pack>& packs,
                            const std::vector<const ShopResource*>& cards) {
    const Ref<Node> content = Content(type);
    // These point into packs, which stays unchanged for the length of this call.
    std::vector<const Pack*> own;
    for (const Pack& pack : packs)
        if (pack.card->ShopType == type) own.push_back(&pack);
    if (SellsItems(type)) {
        rows.packs.Show(content, _resourcePackObject, own, [this](ShopContentObject& row, const Pack* pack) {
            // Loot boxes have their own window, as they are opened and rerolled in it. Every other
            // pack shares the common one.
            BuyWindowUIBase& window =
                pack->card->IsLootbox ? static_cast<BuyWindowUIBase&>(*_lootboxBuyWindowUI) : *_buyWindowUI;
            row.Init(*pack->card, window, pack->offerId);
        });
    } else {
        rows.currencies.Show(content, _currencyObject, own,
                             [](CurrencyContentObject& row, const Pack* pack) { row.Init(*pack->card); });
    }

    // Two to a card. The second is whichever single comes next in that tab.
    std::vector<std::vector<const ShopResource*>> pairs;
    if (SellsItems(type) || type == ShopType::Experience) {
        bool open = false;
        for (const ShopResource* card : cards) {
            if (card->IsPack || card->ShopType != type || (!open && !IsOnSale(*card))) continue;
            // exchange returns the old value of open, so a new pair begins only when none was
            // waiting for its second card. With A, B and C on sale, A starts a pair, B completes
            // it and C starts the next.
            if (!std::exchange(open, !open)) pairs.emplace_back();
            // A card whose limit is used up still takes its place in the pair. The pairs after it
            // do not shift when it sells out, and its own pair shows one card fewer.
            if (Rules<ShopModule>().CanBuyCounter(*card)) pairs.back().push_back(card);
        }
    }
    rows.pairs.Show(content, _resourceObject, pairs, [&](Layout& pair, const auto& singles, int index) {
        // Each pair has its own list of halves, found by the pair's index. The vector grows here
        // and never shrinks, so a pair that returns finds its list again.
        if (index >= std::ssize(rows.singles)) rows.singles.resize(index + 1);
        rows.singles[index].Show(Ref<Node>(pair.Owner()), _resourceItem, singles,
                                 [](ShopResourceItem& single, const ShopResource* card) { single.InitShop(*card); });
    });

    const bool empty = rows.packs.Count() + rows.currencies.Count() + rows.pairs.Count() == 0;
    // Created the first time the tab is empty, and afterwards only shown or hidden.
    if (empty && !rows.nothing) rows.nothing = Instantiate(_noOfferObject, content);
    if (rows.nothing) rows.nothing->SetActive(empty);
    // Each kind of card after the one before, even when a kind that had none has some now.
    for (const Ref<ShopContentObject>& row : rows.packs.Shown()) row->Owner().SetAsLastSibling();
    for (const Ref<CurrencyContentObject>& row : rows.currencies.Shown()) row->Owner().SetAsLastSibling();
    for (const Ref<Layout>& row : rows.pairs.Shown()) row->Owner().SetAsLastSibling();
}

void ShopManagerUI::MailItemsUpdate() {
    if (!Owner().IsActive()) return;
    auto& mail = Rules<MailStorageModule>();
    // Runs before the entries are read, so the rows and the badge show the storage as the check
    // leaves it.
    mail.CheckAllItems();
    // The boxes come first, the latest on top.
    std::vector<SharedMail> entries;
    // Boxes are read backwards and the rest forwards: box 1, item A, box 2, item B become box 2,
    // box 1, item A, item B.
    for (const SharedMail& entry : mail.GetAllItems() | std::views::reverse)
        if (entry->IsLootBox) entries.push_back(entry);
    std::ranges::copy_if(mail.GetAllItems(), std::back_inserter(entries),
                         [](const SharedMail& entry) { return !entry->IsLootBox; });
    _mail.Show(Content(ShopType::Mail), _mailObject, entries,
               [this](MailShopObject& row, const SharedMail& entry) { row.InitItem(entry, *_lootboxBuyWindowUI); });
    _emptyMail->SetActive(mail.GetAllItems().empty());
    ShowBadge(ShopType::Mail, static_cast<int>(mail.GetAllItems().size()));
}

void ShopManagerUI::UpdateNotifiers() {
    for (const ShopTab& tab : _tabs) {
        // MailItemsUpdate sets the mail's badge itself, from the number of entries, and does so
        // during the tutorial too.
        if (tab.type == ShopType::Mail) continue;
        // Two videos ready and one offer in the tab make a badge of 3. Until the tutorial is
        // completed the count is passed as 0, which hides the badge.
        int count = Rules<ShopModule>().GetAvailableAdsCount(tab.type);
        for (const std::string& id : Rules<SpecialOfferModule>().GetActveOffersIds()) {
            const auto* offer = Definitions::TryGet<SpecialOfferConfig>(id);
            const auto* card = Definitions::Get<ShopResource>([&](const ShopResource& each) { return each.id == id; });
            // An offer counts only where it has a card: not when the store that sells it is gone.
            if (offer && offer->InShop && card && card->ShopType == tab.type && StoreManager::Find(offer->InappID))
                ++count;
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
    // A filled _onComplete marks a purchase under way, and a second request is then dropped along
    // with its callback. The callback must therefore not be empty, or the answer would be ignored.
    if (_onComplete) return;
    _pendingProduct = StoreManager::ProductId(inappID);
    _onComplete = std::move(onComplete);
    SimpleUI::GetOrCreate<WaitingPopUp>().ShowAndWait();

    // Here rather than at creation, which a shop that has never been shown has not been through.
    StoreManager& store = *StoreManager::Instance();
    store.OnPurchaseComplete.Set(this, &ShopManagerUI::PurchaseComplete);
    store.onPurchaseFailed.Set(this, &ShopManagerUI::PurchaseFailed);
    // Called last, so that an answer arriving during the call already finds the product, the
    // callback and the handlers in place.
    store.Purchase(inappID);
}

void ShopManagerUI::PurchaseComplete(const std::string& productId) {
    // Answers for another product, or arriving when nothing is pending, grant nothing.
    if (!_onComplete || productId != _pendingProduct) return;
    auto& waiting = SimpleUI::GetOrCreate<WaitingPopUp>();
    waiting.PositiveReslut("purchase_complete");
    waiting.DisableWindow();
    // _onComplete is emptied before the callback runs, so the purchase counts as finished and the
    // callback may start another. The shop is rebuilt afterwards, to show the limits as the grant
    // left them.
    std::exchange(_onComplete, {})();
    UpdateShop();
}

void ShopManagerUI::PurchaseFailed(const std::string& productId) {
    if (!_onComplete || productId != _pendingProduct) return;
    // Dropping the callback means that nothing is granted, and lets the next Purchase through.
    _onComplete = {};
    SimpleUI::GetOrCreate<WaitingPopUp>().NegativeResult(productId);
}

} // namespace mt
