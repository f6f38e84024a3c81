/*
 * Hands the component classes of the inventory, craft, fabrique, trade, reward, shop, purchase and
 * settings screens to RegisterComponents, one or more calls for each group. The classes are
 * template arguments, so a class needs its header included here, directly or through another one,
 * as well as its name in a list.
 */
#include "screens/Components.h"

#include "engine/ui/Ui.h"
#include "screens/craft/CraftView.h"
#include "screens/fabrique/FabriqueView.h"
#include "screens/fabrique/ReciepesView.h"
#include "screens/inventory/EquipmentSlot.h"
#include "screens/inventory/InventoryView.h"
#include "screens/inventory/OtherInventory.h"
#include "screens/inventory/StatViews.h"
#include "screens/purchases/AdsManager.h"
#include "screens/purchases/StoreManager.h"
#include "screens/rewards/DailyRewardsView.h"
#include "screens/rewards/RewardWindow.h"
#include "screens/settings/SettingsControls.h"
#include "screens/settings/SettingsUI.h"
#include "screens/settings/SocialButton.h"
#include "screens/shop/LootboxBuyWindowUI.h"
#include "screens/shop/MailShopObject.h"
#include "screens/shop/ShopCards.h"
#include "screens/shop/ShopManagerUI.h"
#include "screens/shop/Shortfalls.h"
#include "screens/shop/SpecialOffers.h"
#include "screens/trade/CommonTrade.h"
#include "screens/trade/TradingView.h"

namespace mt {

void RegisterScreenComponents() {
    // ItemCell, the base of InventoryElement, is left out because it cannot be created by itself:
    // it does not implement CanRecieve and RecieveGameItem.
    RegisterComponents<InventoryElement, InventoryElementsController, RewardItemVsCount, UIGameItemTouchHandler>();
    // Names run alphabetically within each call, letter case aside, which makes a missing class
    // easy to spot.
    RegisterComponents<EquipmentSlot, EquipStatsView, InventoryView, LevelAndNameView, OtherInventory, StatView,
                       ThirstAndHungerView>();
    RegisterComponents<CraftElement, CraftView, RecipeElement, RecipeView>();
    RegisterComponents<FabriqueSlot, FabriqueView, OneReciepeView, ReciepesView>();
    RegisterComponents<CommonTrade, TradeElementWithCount, TradeRequrrementsController, TradingView>();
    RegisterComponents<DailyRewardsView, RewardWindow, SampleDailyRewardElement>();
    // The shop's special offers and the purchase managers have calls of their own below.
    RegisterComponents<BlackMarkPanel, BuyWindowUI, CoinsShopUI, CurrencyContentObject, LootboxBuyWindowUI,
                       MailShopObject, OfferTiles, RibbonView, ShopContentObject, ShopDropObject, ShopManagerUI,
                       ShopResourceItem>();
    RegisterComponents<SpecialOfferItemHUD, SpecialOfferManager, SpecialOfferUI>();
    RegisterComponents<AdsManager, PurchaseSheet, StoreManager, VideoOverlay>();
    RegisterComponents<ChangeName, SettingsApply, SettingsElement, SettingsLimiter, SettingsUI, SocialButton>();
}

} // namespace mt
