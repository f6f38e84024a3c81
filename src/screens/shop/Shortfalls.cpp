/*
 * Offers the player something to buy when coins or black marks run short. For coins, Listen
 * subscribes to refused payments, and each one picks a single pack by the missing amount and opens
 * the window for it; for marks, BlackMarkPanel::Show lays out the packs on sale as tiles. Both
 * ways end in ShopManagerUI::Purchase, and the goods are added inside the callback given to it,
 * not on the click. With no pack on sale, both show an explaining text instead.
 */
#include "screens/shop/Shortfalls.h"

#include <utility>

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/design/Definitions.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MoneyModule.h"
#include "screens/purchases/StoreManager.h"
#include "screens/shop/Goods.h"
#include "screens/shop/ShopManagerUI.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"

namespace mt {

namespace {

/// The smallest pack that covers the amount, or else the largest. Null when none is on sale.
const ShopResource* CoinPackFor(int64_t needed) {
    const ShopResource* best = nullptr;
    for (const ShopResource& pack : Definitions::GetAll<ShopResource>()) {
        if (pack.ShopType != ShopType::Gold || !StoreManager::Find(pack.InappID)) continue;
        const int total = PackTotal(pack), bestTotal = best ? PackTotal(*best) : 0;
        // Until the best pack reaches the amount, a larger one replaces it; after that, just a
        // smaller one that still covers it. With packs of 100, 500 and 1000 and 300 needed, the
        // choice goes from 100 to 500 and stays there; with 2000 needed it ends at 1000.
        if (bestTotal < needed ? total > bestTotal : total >= needed && total < bestTotal) best = &pack;
    }
    return best;
}

void BuyMarks(const ShopResource& pack) {
    // Checked before Purchase, so a pack that would bring too many marks is turned down before the
    // store is asked.
    if (IsTooManyMarks(pack))
        return YesNoDialog::Show(Localize("To_Many_Coins_Title_Key"), Localize("To_Many_Coins_Descr_Key"),
                                 Localize("To_Many_Coins_Ok_Key"));
    // The callback can run long after this function has returned, so it depends on the pack's
    // record staying where it is.
    SimpleUI::GetOrCreate<ShopManagerUI>().Purchase(pack.InappID, [&pack] {
        auto& marks = Rules<BlackMarkModule>();
        marks.AddMark(PackTotal(pack));
        SimpleUI::GetOrCreate<BlackMarkPanel>().DisableWindow();
        // The balance is read after AddMark, so the report includes the marks just bought.
        AnalManager::BlackMarkGet("DeadPopUp", pack.InappID, PackTotal(pack), marks.GetMarksAmount());
        CountPurchase(pack);
    });
}

} // namespace

void CoinsShopUI::Declare(Fields& fields) {
    PopUp::Declare(fields);
    fields.Required(MT_FIELD(_windowDescription));
    fields.Required(MT_FIELD(_buyButtonText));
    fields.Required(MT_FIELD(_buyButton));
    fields.Required(MT_FIELD(_closeButton));
}

void CoinsShopUI::Listen() {
    // A second call returns here; otherwise each refusal would be handled twice.
    if (std::exchange(_listens, true)) return;
    _closeButton->onClick.Add(this, &PopUp::DisableWindow);
    Events().SubscribeTo<SpendMoneyFalseEvent>(
        this, [this](const SpendMoneyFalseEvent& event) { Guarded([&] { SpendMoneyFalseHandler(event); }); });
}

// With no coins on sale, the window still tells why the payment was refused, which nothing else does.
void CoinsShopUI::SpendMoneyFalseHandler(const SpendMoneyFalseEvent& event) {
    const ShopResource* pack = CoinPackFor(event.NeededMoney);
    const int64_t held = Rules<MoneyModule>().GetMoneyAmount();
    _buyButton->Owner().SetActive(pack != nullptr);
    if (pack) {
        _windowDescription->SetText(Localize("you_have_key", held, PackTotal(*pack)));
        _buyButtonText->SetText(Localize("buy_for_key", StoreManager::PriceOf(pack->InappID)));
        // Set rather than Add, because the next refusal may choose another pack and the button
        // must then sell that one alone.
        _buyButton->onClick.Set(this, [this, pack] {
            SimpleUI::GetOrCreate<ShopManagerUI>().Purchase(pack->InappID, [this, pack] {
                DisableWindow();
                Rules<MoneyModule>().AddMoney(PackTotal(*pack));
                CountPurchase(*pack);
            });
        });
    } else {
        _windowDescription->SetText(Localize("coins_earned_key", held, event.NeededMoney));
        _buyButton->onClick.Clear();
    }
    SimpleUI::Show<CoinsShopUI>();
    ShowWindow();
}

void BlackMarkPanel::Show() {
    std::vector<const ShopResource*> packs;
    // Only what the store sells: a pack without a price could never be bought, and with none the player is told how
    // marks are come by.
    for (const ShopResource& pack : Definitions::GetAll<ShopResource>())
        if (pack.ShopType == ShopType::BlackMark && pack.Enabled && StoreManager::Find(pack.InappID))
            packs.push_back(&pack);
    // Packs with the same ShopOrder keep the order in which the definitions list them.
    std::ranges::stable_sort(packs, {}, &ShopResource::ShopOrder);
    if (packs.empty())
        return YesNoDialog::Show(Localize("shop_tab_BlackMark_key"), Localize("marks_earned_key"), Localize("ok_key"));

    std::vector<OfferTiles::Tile> tiles;
    for (const ShopResource* pack : packs)
        tiles.push_back(
            {pack->InappID, LoadShopSprite(pack->ImageName), PackTotal(*pack), [pack] { BuyMarks(*pack); }});
    SimpleUI::Show<BlackMarkPanel>().Begin(Localize("shop_tab_BlackMark_key"), Localize("marks_needed_key"), tiles);
}

} // namespace mt
