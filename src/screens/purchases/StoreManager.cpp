/*
 * Lists what can be bought for money and carries a purchase from request to outcome. On waking,
 * the store gathers product ids from the shop cards, special offers and lootboxes, keeping those
 * that have a price. Purchase then asks through PurchaseSheet, whose answer raises either the
 * completed or the failed signal.
 */
#include "screens/purchases/StoreManager.h"

#include <cctype>
#include <utility>

#include "engine/base/Global.h"
#include "engine/ui/Ui.h"
#include "kit/SimpleUI.h"
#include "rules/design/Definitions.h"
#include "rules/design/ShopRecords.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"

namespace mt {

namespace {

/// The ISO code that is set aside for testing.
constexpr std::string_view Currency = "XTS";

Global<bool> testStoreOpen;

} // namespace

// The padding keeps the zero in small remainders: 499 becomes 4.99 and 1205 becomes 12.05, not
// 12.5.
std::string StoreProduct::PriceText() const {
    return Localize("store_price_key", fmt::format("{}.{:02}", price / 100, price % 100));
}

std::string StoreManager::ProductId(std::string_view inappId) {
    std::string id(inappId);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& letter : id) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return id;
}

// The pointer leads into _products, which a later Register may reallocate. Use it at once or copy
// the product, as Purchase does.
const StoreProduct* StoreManager::Find(std::string_view inappId) {
    const Ref<StoreManager> store = Instance();
    if (!store) return nullptr;
    const auto found = std::ranges::find(store->_products, ProductId(inappId), &StoreProduct::id);
    return found == store->_products.end() ? nullptr : &*found;
}

std::string StoreManager::PriceOf(std::string_view inappId) {
    const StoreProduct* product = Find(inappId);
    return product ? product->PriceText() : "";
}

void StoreManager::OpenTestStore(bool open) { *testStoreOpen = open; }

void StoreManager::OnAwake() {
    // A build without a store is no fault, and so not reported as one.
    if (!*testStoreOpen) return Log::Info("There is no store: nothing is sold for money");
    for (const auto& card : Definitions::GetAll<ShopResource>())
        if (card.Enabled || card.IsSpecialOffer) Register(card.InappID);
    for (const auto& offer : Definitions::GetAll<SpecialOfferConfig>()) Register(offer.InappID);
    for (const auto& box : Definitions::GetAll<LootboxConfig>()) Register(box.InappID);
    if (!IsInitialized()) Log::Error("the store did not start: no product has a price");
}

// An id named by several records is listed once, and one without a price is left out. Keys of
// _prices must be in lower case, since they are compared as they stand with the lowered id.
void StoreManager::Register(std::string_view inappId) {
    const std::string id = ProductId(inappId);
    if (Find(id)) return;
    for (const auto& [listed, price] : _prices)
        if (listed == id) _products.push_back({id, price});
}

void StoreManager::Purchase(std::string_view inappId) {
    const StoreProduct* listed = Find(inappId);
    if (!listed) return Fail(ProductId(inappId), "ProductUnavailable");
    // The answer comes later, so the lambda holds its own copy of the product and a handle to the
    // store, and does nothing if the store has gone.
    SimpleUI::Show<PurchaseSheet>().Ask(*listed, [store = Ref<StoreManager>(this), product = *listed](bool confirmed) {
        if (!store) return;
        if (!confirmed) return store->Fail(product.id, "UserCancelled");
        store->OnPurchaseComplete.Raise(product.id);
        AnalManager::RealPayment("test", product.price / 100.0, product.id, Currency);
    });
}

void StoreManager::Fail(const std::string& id, std::string_view reason) {
    onPurchaseFailed.Raise(id);
    Log::Info("Puchase failed {} {}", id, reason);
}

void PurchaseSheet::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_text));
    fields.Required(MT_FIELD(_yesButton));
    fields.Required(MT_FIELD(_noButton));
}

void PurchaseSheet::OnCreate() {
    _noButton->onClick.Add(this, SimpleUI::Hide<PurchaseSheet>);
    // Yes only notes the choice and hides the sheet. The answer itself leaves through OnDisable,
    // as it does for no.
    _yesButton->onClick.Add(this, [this] {
        _confirmed = true;
        Owner().SetActive(false);
    });
}

void PurchaseSheet::Ask(const StoreProduct& product, std::function<void(bool)> answer) {
    _text->SetText(Localize("store_sheet_text_key", product.PriceText()));
    _answer = std::move(answer);
    // Cleared for each question, or an earlier yes would confirm this one when the sheet is merely
    // closed.
    _confirmed = false;
}

// However the sheet is closed, the buyer hears of it.
void PurchaseSheet::OnDisable() {
    // Emptying _answer makes each question answered once, and closing an unasked sheet says
    // nothing. The choice is bound by value, so a later Ask cannot alter it.
    if (_answer) After(0, std::bind_front(std::exchange(_answer, {}), _confirmed));
}

} // namespace mt
