#include "screens/shop/Shortfalls.h"

#include <utility>

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "rules/design/Definitions.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MoneyModule.h"
#include "screens/purchases/StoreManager.h"
#include "screens/shop/Goods.h"
#include "screens/shop/ShopManagerUI.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"
#include "ui/SimpleUI.h"
#include "ui/dialogs/YesNoDialog.h"

namespace mt {

namespace {

/// The smallest pack that covers the amount, or else the largest. Null when none is on sale.
const ShopResource* CoinPackFor(int64_t needed) {
    const ShopResource* best = nullptr;
    for (const ShopResource& pack : Definitions::GetAll<ShopResource>()) {
        if (pack.ShopType != ShopType::Gold || !StoreManager::Find(pack.InappID)) continue;
        const int total = PackTotal(pack), bestTotal = best ? PackTotal(*best) : 0;
        if (bestTotal < needed ? total > bestTotal : total >= needed && total < bestTotal) best = &pack;
    }
    return best;
}

void BuyMarks(const ShopResource& pack) {
    if (IsTooManyMarks(pack))
        return YesNoDialog::Show(Localize("To_Many_Coins_Title_Key"), Localize("To_Many_Coins_Descr_Key"),
                                 Localize("To_Many_Coins_Ok_Key"));
    SimpleUI::GetOrCreate<ShopManagerUI>().Purchase(pack.InappID, [&pack] {
        auto& marks = Rules<BlackMarkModule>();
        marks.AddMark(PackTotal(pack));
        SimpleUI::GetOrCreate<BlackMarkPanel>().DisableWindow();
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
    if (std::exchange(_listens, true)) return;
    _closeButton->onClick.Add(this, &PopUp::DisableWindow);
    Events().SubscribeTo<SpendMoneyFalseEvent>(
        this, [this](const SpendMoneyFalseEvent& event) { Guarded([&] { SpendMoneyFalseHandler(event); }); });
}

void CoinsShopUI::SpendMoneyFalseHandler(const SpendMoneyFalseEvent& event) {
    const ShopResource* pack = CoinPackFor(event.NeededMoney);
    if (!pack) return;
    _windowDescription->SetText(Localize("you_have_key", Rules<MoneyModule>().GetMoneyAmount(), PackTotal(*pack)));
    _buyButtonText->SetText(Localize("buy_for_key", StoreManager::PriceOf(pack->InappID)));
    _buyButton->onClick.Set(this, [this, pack] {
        SimpleUI::GetOrCreate<ShopManagerUI>().Purchase(pack->InappID, [this, pack] {
            DisableWindow();
            Rules<MoneyModule>().AddMoney(PackTotal(*pack));
            CountPurchase(*pack);
        });
    });
    SimpleUI::Show<CoinsShopUI>();
    ShowWindow();
}

void BlackMarkPanel::Show() {
    std::vector<const ShopResource*> packs;
    for (const ShopResource& pack : Definitions::GetAll<ShopResource>())
        if (pack.ShopType == ShopType::BlackMark && pack.Enabled) packs.push_back(&pack);
    std::ranges::stable_sort(packs, {}, &ShopResource::ShopOrder);

    auto& panel = SimpleUI::Show<BlackMarkPanel>();
    panel.Begin(Localize("shop_tab_BlackMark_key"), Localize("marks_needed_key"));
    for (const ShopResource* pack : packs)
        panel.AddTile(pack->InappID, LoadShopSprite(pack->ImageName), PackTotal(*pack), [pack] { BuyMarks(*pack); });
}

} // namespace mt
