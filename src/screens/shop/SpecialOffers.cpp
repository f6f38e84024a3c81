/*
 * Runs special offers from their start conditions to the delivery of their goods. SetSpecialOffers
 * starts at most one offer, then gives every timed offer past its delay a badge, and opens the
 * window of those that may be shown. A badge redraws each second and stops its offer when the time
 * is up, while the window counts down without stopping anything. Buying goes through
 * ShopManagerUI::Purchase, whose callback grants the goods, records the purchase and ends the
 * offer. Showings and purchases are counted under the offer's id in StatisticModule, where the
 * start conditions read them again.
 */
#include "screens/shop/SpecialOffers.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Click.h"
#include "kit/SimpleUI.h"
#include "rules/crafting/CraftModule.h"
#include "rules/design/Definitions.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/SpecialOfferModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/world/RaftTravelModule.h"
#include "screens/cells/RewardItemVsCount.h"
#include "screens/purchases/StoreManager.h"
#include "screens/rewards/RewardWindow.h"
#include "screens/shop/Goods.h"
#include "screens/shop/ShopManagerUI.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"

namespace mt {

namespace {

// Tells whether one condition is met at this moment. Numbers are compared with CompareCounter and
// facts are matched by `is`, but BlueprintOpen, TimerBetweenShow and IsDeadLastTime pay no heed to
// CompareType.
bool Holds(const SpecialOfferConditionConfig& condition) {
    const std::string& id = condition.CompareId;
    const auto compares = [&](int value) {
        return ConfigUtils::CompareByType(condition.CompareType, value, condition.CompareCounter);
    };
    // A fact knows two compare types: Equal holds when it is true and NotEqual when it is false.
    // With any other type the condition fails either way.
    const auto is = [&](bool fact) {
        return condition.CompareType == (fact ? CompareType::Equal : CompareType::NotEqual);
    };
    const auto& statistics = Rules<StatisticModule>();
    const auto& offers = Rules<SpecialOfferModule>();
    const auto& raft = Rules<RaftTravelModule>();

    using enum SpecialOfferConditionType;
    switch (condition.ConditionType) {
        case BlueprintOpen: return Rules<CraftModule>().IsRecipeOpened(id);
        case PlayerLevel: return compares(Rules<ExperienceModule>().GetLvl());
        case ItemEquipped: return is(Rules<EquipmentModule>().IsEquiped(id));
        case InventorySlotsAvaliable: return compares(Rules<PlayerInventoryModule>().GetFreeStacksCount());
        case SpecialOfferShowed: return compares(statistics.GetStatisticCount(ActionType::OfferShow, id));
        // During a journey this fails for NotEqual as well, since the player is on no island then.
        case CurrentIsland: return !raft.GetIsTravel() && is(raft.GetToTravel() == id);
        case IslandEntered: return compares(statistics.GetStatisticCount(ActionType::Travel, id));
        // Looks at the offer that owns the condition, not at CompareId.
        case TimerBetweenShow: return offers.GetCooldownTimeLeft(condition.OfferId) <= 0;
        case SpecialOfferActive: return is(offers.IsOfferActive(id));
        case SpecialOfferBought: return compares(statistics.GetStatisticCount(ActionType::ItemBought, id));
        case IsDeadLastTime:
            // Here CompareCounter is not a number to compare with but, written as text, the key of
            // the stored value.
            return statistics.GetTempStats(TemporaryStats::IsDeadLastTime, std::to_string(condition.CompareCounter));
    }
    // A condition type without a case counts as not met, which keeps its offer from starting.
    return false;
}

bool StartNextOffer() {
    auto& offers = Rules<SpecialOfferModule>();
    // One that ran out away from the map had no badge to stop it.
    for (const SpecialOfferConfig& offer : Definitions::GetAll<SpecialOfferConfig>())
        if (offer.Timer != 0 && offers.IsOfferActive(offer.Id) && offers.GetShowTimeLeft(offer.Id) <= 0)
            offers.StopOffer(offer.Id);

    // Conditions are gathered by offer because all of them must hold together. An offer without a
    // single condition does not get into this map and so is not started here.
    OrderedMap<std::string, std::vector<SpecialOfferConditionConfig>> byOffer;
    for (const auto& condition : Definitions::GetAll<SpecialOfferConditionConfig>())
        byOffer[condition.OfferId].push_back(condition);
    for (const auto& [id, conditions] : byOffer) {
        if (!Definitions::Require<SpecialOfferConfig>(id).Enabled || offers.IsOfferActive(id)) continue;
        // The cooldown is checked for every offer, whether or not it has a TimerBetweenShow
        // condition.
        if (!std::ranges::all_of(conditions, Holds) || offers.GetCooldownTimeLeft(id) > 0) continue;
        offers.StartOffer(id);
        // Stops at the first offer that starts; others that are ready wait for a later call.
        return true;
    }
    return false;
}

std::string Countdown(std::string_view offerId) {
    const int64_t left = std::max<int64_t>(Rules<SpecialOfferModule>().GetShowTimeLeft(offerId), 0);
    // Hours are not wrapped into days: 3725 seconds give 01:02:05 and 90000 give 25:00:00. Time
    // that has already run out was raised to zero above, so no minus sign appears.
    return fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

// Joins the possible drops of each DropId in order and keeps repeats. The window and GetLoot both
// use it, so the goods listed there are those that are granted.
Drops ContentsOf(const SpecialOfferConfig& offer) {
    Drops drops;
    for (const std::string& id : offer.DropId)
        std::ranges::copy(Rules<DropModule>().GetAllPossibleDrop(id), std::back_inserter(drops));
    return drops;
}

// Puts the goods into the mail storage and returns what was granted, for the reward window. An
// offer whose id is also that of a lootbox card gives the box alone, and its DropId list is then
// not used.
ItemCounts GetLoot(const SpecialOfferConfig& offer) {
    auto& mail = Rules<MailStorageModule>();
    ItemCounts granted;
    if (Definitions::Get<ShopResource>(
            [&](const ShopResource& card) { return card.id == offer.Id && card.IsLootbox; })) {
        const auto& box = Definitions::Require<LootboxConfig>(offer.Id);
        mail.AddLootbox(box.ResID, box.Counter, "LootboxFromShop", true, MailStorageModule::Forever);
        AnalManager::LootboxGet("SpecialOffer", box.Id, box.Counter, mail.GetItemCountByID(box.ResID));
        granted[box.ResID] = box.Counter;
        return granted;
    }
    for (const auto& drop : ContentsOf(offer)) {
        mail.AddItem(drop.Id, drop.Count, offer.Id, false, MailStorageModule::Forever);
        // Adds up because an item can come from several drops: two drops of 5 are two entries in
        // the mail but show as 10 in the reward window.
        granted[drop.Id] += drop.Count;
    }
    return granted;
}

// Runs as the purchase callback. The loot comes first because the reward window at the end lists
// it.
void BuyProcess(const SpecialOfferConfig& offer) {
    const ItemCounts granted = GetLoot(offer);
    Rules<SpecialOfferModule>().BuyOffer(offer.Id);
    Rules<SpecialOfferModule>().StopOffer(offer.Id);
    // This count is what a SpecialOfferBought condition compares.
    Rules<StatisticModule>().StoreStatitic(ActionType::ItemBought, offer.Id, 1);
    // The Buy button itself is silent: the click confirms the purchase.
    PlayClick();
    SimpleUI::GetOrCreate<SpecialOfferUI>().DisableWindow();
    SimpleUI::GetOrCreate<RewardWindow>().ShowReward(Localize("reward_specialoffer_title"),
                                                     Localize("reward_specialoffer_description"),
                                                     LoadShopSprite(offer.IconName), granted);
}

} // namespace

bool SpecialOfferManager::SetSpecialOffers() {
    // Comes before the list of active offers is read, so that an offer started now is already
    // among them.
    const bool started = StartNextOffer();
    auto& offers = Rules<SpecialOfferModule>();
    std::vector<const SpecialOfferConfig*> running;
    for (const std::string& id : offers.GetActveOffersIds()) {
        const auto& offer = Definitions::Require<SpecialOfferConfig>(id);
        // An offer with a Timer of 0 gets neither a badge nor a window from here, and one still in
        // its delay has to wait for a later call.
        if (offer.Timer != 0 && offers.GetDelayTimerLeft(id) <= 0) running.push_back(&offer);
    }
    _badges.Show(Ref<Node>(Owner()), _badge, running,
                 [](SpecialOfferItemHUD& badge, const SpecialOfferConfig* offer) { badge.StartOnHUDOffer(*offer); });
    for (const SpecialOfferConfig* offer : running) {
        if (!offers.CanShowOffer(offer->Id)) continue;
        // Marks the first showing before the window opens; CanShowOffer above decides whether
        // there is one.
        offers.FirstShowOffer(offer->Id);
        SpecialOfferUI::Show(*offer);
    }
    return started;
}

void SpecialOfferItemHUD::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_specialOfferImage));
    fields.Required(MT_FIELD(_specialOfferTimerText));
    fields.Required(MT_FIELD(_discountAmount));
}

void SpecialOfferItemHUD::OnCreate() {
    _redraw.Watch(this, &SpecialOfferItemHUD::Redraw).On<SpecialOfferChangedEvent>().EverySecond();
}

void SpecialOfferItemHUD::StartOnHUDOffer(const SpecialOfferConfig& offer) {
    // Set before the redraw is requested, as Redraw does nothing while the id is empty.
    _offerId = offer.Id;
    _redraw.Request();
    _specialOfferImage->sprite = LoadShopSprite(offer.IconName);
    _discountAmount->SetText(fmt::format("-{}%", offer.Discount));
    Owner().Require<Button>().onClick.Set(this, [&offer] { SpecialOfferUI::Show(offer); });
}

void SpecialOfferItemHUD::Redraw() {
    // The tick of each second can arrive before StartOnHUDOffer has named an offer.
    if (_offerId.empty()) return;
    auto& offers = Rules<SpecialOfferModule>();
    _specialOfferTimerText->SetText(Countdown(_offerId));
    // Stopping comes before the check for an active offer, so a badge whose time is up goes in the
    // same redraw. The check also removes the badge of an offer that was stopped elsewhere, as
    // BuyProcess does after a purchase.
    if (offers.GetShowTimeLeft(_offerId) <= 0) offers.StopOffer(_offerId);
    if (!offers.IsOfferActive(_offerId)) Owner().Destroy();
}

void SpecialOfferUI::Declare(Fields& fields) {
    PopUp::Declare(fields);
    fields.Required(MT_FIELD(_offerName));
    fields.Required(MT_FIELD(_offerDescription));
    fields.Required(MT_FIELD(_offerNewCost));
    fields.Required(MT_FIELD(_offerOldCost));
    fields.Required(MT_FIELD(_discountAmount));
    fields.Required(MT_FIELD(_timer));
    fields.Required(MT_FIELD(_offerImage));
    fields.Required(MT_FIELD(_backgroundImage));
    fields.Required(MT_FIELD(_buyButton));
    fields.Required(MT_FIELD(_closeButton));
    fields.Required(MT_FIELD(_items));
    fields.Required(MT_FIELD(_itemCell));
}

void SpecialOfferUI::Show(const SpecialOfferConfig& offer) {
    SimpleUI::PutOnTop<SpecialOfferUI>().Fill(offer);
    // Counts every opening, from a badge or from SetSpecialOffers; SpecialOfferShowed conditions
    // compare this count.
    Rules<StatisticModule>().StoreStatitic(ActionType::OfferShow, offer.Id, 1);
    AnalManager::OnOfferShow(offer.Id);
}

void SpecialOfferUI::OnCreate() { _timeLeft.Watch(this, &SpecialOfferUI::ShowTimeLeft).EverySecond(); }

void SpecialOfferUI::Fill(const SpecialOfferConfig& offer) {
    ShowWindow();
    _specialOfferId = offer.Id;
    // Drawn at once, or the label would keep its old text until the next tick.
    ShowTimeLeft();
    _offerName->SetText(Localize(offer.Id + "_nameKey"));
    _offerDescription->SetText(Localize(offer.Id + "_masterpackDescriptionKey"));
    _discountAmount->SetText(fmt::format("-{}%", offer.Discount));
    _offerImage->sprite = LoadShopSprite(offer.IconName);
    _backgroundImage->sprite = Sprite::Load(offer.IllustrationPath());

    const StoreProduct* product = StoreManager::Find(offer.InappID);
    _offerNewCost->SetText(StoreManager::PriceOf(offer.InappID));
    // The price before the discount, which the discount takes down to this one: -50 % of twice the price.
    const bool discounted = product && offer.Discount > 0 && offer.Discount < 100;
    // A price of 499 with 20 % off gives 49900 / 80 = 623.75, shown as 624. A product that is not
    // found or a discount outside 1 to 99 leaves the label empty, which also keeps the divisor
    // above zero.
    _offerOldCost->SetText(discounted ? StoreProduct{product->id, RoundToInt(product->price * 100.0f /
                                                                             static_cast<float>(100 - offer.Discount))}
                                            .PriceText()
                                      : "");

    // The window is used again for other offers, so one that hides its goods passes an empty list
    // to clear the cells of the one before.
    _cells.Show(_items, _itemCell, offer.ShowItems == 1 ? ContentsOf(offer) : Drops(),
                [](RewardItemVsCount& cell, const auto& drop) { cell.Setup(Definitions::Item(drop.Id), drop.Count); });

    _closeButton->onClick.Set(this, &PopUp::DisableWindow);
    _buyButton->onClick.Set(this, [this, &offer] {
        // A click that arrives when the window is no longer showing starts no purchase.
        if (IsShowing())
            SimpleUI::GetOrCreate<ShopManagerUI>().Purchase(offer.InappID, [&offer] { BuyProcess(offer); });
    });
}

void SpecialOfferUI::ShowTimeLeft() {
    // The tick may come before Fill has set an offer.
    if (!_specialOfferId.empty()) _timer->SetText(Countdown(_specialOfferId));
}

} // namespace mt
