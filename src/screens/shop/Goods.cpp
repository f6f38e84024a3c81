/*
 * Shared helpers for shop cards: what a card may drop, how drops are sorted, how a card is sold
 * and how the sale is recorded. Sell chooses between a store purchase and a rewarded video, and in
 * both runs the caller's grant before any bookkeeping.
 */
#include "screens/shop/Goods.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/SimpleUI.h"
#include "rules/design/Definitions.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/ShopModule.h"
#include "rules/player/StatisticModule.h"
#include "screens/purchases/AdsManager.h"
#include "screens/shop/ShopManagerUI.h"
#include "services/analytics/AnalManager.h"

namespace mt {

Drops DropsOf(const ShopResource& card) {
    // Looks only at the first drop id; a card with none yields an empty list, and so a total of 0.
    return card.DropId.empty() ? Drops() : Rules<DropModule>().GetAllPossibleDrop(card.DropId.front());
}

int PackTotal(const ShopResource& card) {
    int total = 0;
    for (const auto& drop : DropsOf(card)) total += drop.Count;
    return total;
}

void SortByRarity(Drops& drops, int sortOrder) {
    // Stable, so items of equal rarity keep the order they came in.
    std::ranges::stable_sort(drops, [sortOrder](const auto& a, const auto& b) {
        return GameItem::RarityComparer(Definitions::Item(a.Id), Definitions::Item(b.Id), sortOrder) < 0;
    });
}

SpritePtr LoadShopSprite(std::string_view name) {
    SpritePtr sprite = Sprite::TryLoad(fmt::format("{}{}", ShopIconFolder, name));
    // A missing picture is logged and returned as null, so callers must accept an empty sprite.
    if (!sprite) Log::Error("sprite with name {} is null", name);
    return sprite;
}

// Returns before the outcome is known. Both callbacks hold the card by reference, so it has to
// stay alive until the purchase or video has finished.
void Sell(const ShopResource& card, std::function<void()> grant) {
    if (!card.Ads)
        return SimpleUI::GetOrCreate<ShopManagerUI>().Purchase(card.InappID, [&card, grant = std::move(grant)] {
            grant();
            CountPurchase(card);
        });
    AdsManager::Instance()->ShowRewardedAd(VideoReward::Shop, [&card, grant = std::move(grant)] {
        grant();
        // Comes before the counter is read, so that this video is already included.
        Rules<ShopModule>().WatchAdElement(card);
        // -1 for a card without a limit, which is rebuilt after every video too.
        if (Rules<ShopModule>().BuyCounterLeft(card) <= 0) SimpleUI::GetOrCreate<ShopManagerUI>().UpdateShop();
        AnalManager::AdShowFroShop(card.id);
    });
}

void CountPurchase(const ShopResource& card) {
    Rules<ShopModule>().PurchaseElement(card);
    Rules<StatisticModule>().StoreStatitic(ActionType::ItemBought, card.id, 1);
}

bool IsTooManyMarks(const ShopResource& card) {
    constexpr int Limit = 100;
    // Reaching the limit already counts as too many: 95 marks and a pack of 5 make 100 and return
    // true, while 94 and 5 make 99 and return false.
    return PackTotal(card) + Rules<BlackMarkModule>().GetMarksAmount() >= Limit;
}

} // namespace mt
