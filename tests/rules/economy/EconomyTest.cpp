/*
 * Checks the modules that handle money, marks, mail, shop cards, special offers and daily rewards,
 * mostly by moving the test clock and asking again. Rewards and currencies go through the mail, so
 * many results are read from there. A new game is not empty: it has 30 coins, one mark and two
 * entries in the mail, and the expected numbers build on these. Records added to the design in a
 * test come on top of the shared ones.
 */
#include "rules/ItemsTest.h"
#include "rules/design/Definitions.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/DailyRewardsModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/economy/ProVersionModule.h"
#include "rules/economy/ShopModule.h"
#include "rules/economy/SpecialOfferModule.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

// Gives the economy tests short access to the mail. The module is fetched anew on each call, so no
// reference to it is kept across a Reload.
class Economy : public ItemsTest {
protected:
    MailStorageModule& Mail() const { return Get<MailStorageModule>(); }
};

TEST_F(Economy, CurrenciesChangeWholeOrNotAtAll) {
    auto& money = Get<MoneyModule>();
    // The collection is taken before the spending and fills as events arrive, so it has to be a
    // reference. With 30 coins, a price of 31 falls short by 1 and takes nothing.
    const auto& shortfalls = Collect<SpendMoneyFalseEvent>();
    EXPECT_FALSE(money.SpendMoney(31));
    EXPECT_EQ(shortfalls.at(0).NeededMoney, 1);
    EXPECT_TRUE(money.SpendMoney(30));

    auto& marks = Get<BlackMarkModule>();
    // Marks are accepted up to 254. Starting from 1, the 257 are refused whole, 249 make 250,
    // another 5 would make 255 and are refused, and 4 just fit.
    for (const auto& [mailed, held] : {std::pair(257, 1), {249, 250}, {5, 250}, {4, 254}}) {
        Mail().AddItem("blackMark", mailed, "test", false, -1);
        EXPECT_EQ(marks.GetMarksAmount(), held) << mailed;
    }
    Mail().AddItem("coins", 50, "test", false, -1);
    EXPECT_EQ(money.GetMoneyAmount(), 50);
    // These are the two entries of a new game. Mailed currency goes straight to the balance, and
    // refused marks are not stored either.
    EXPECT_EQ(Mail().GetAllItems().size(), 2);
}

TEST_F(Economy, AVideoCardRefreshesUntilItsLimit) {
    design.Add("ShopResource", R"({"id": "video", "ShopType": "Gold", "SpecialOffer": "None", "Ads": true,
        "Enabled": true, "PossibleBuyCounter": 2, "RefreshTimer": 600})");
    const ShopResource& card = Definitions::GetAll<ShopResource>().at(0);
    EXPECT_EQ(Get<ShopModule>().GetAvailableAdsCount(ShopType::Gold), 1);
    EXPECT_EQ(Get<ShopModule>().GetAvailableAdsCount(ShopType::Best), 0);
    Get<ShopModule>().WatchAdElement(card);
    // The clock counts milliseconds. Half a second into the 600 seconds, 599.5 are left and are
    // reported as 599.
    Wait(500);
    Reload();
    EXPECT_EQ(Get<ShopModule>().GetTimeLeft(card), 599);
    EXPECT_FALSE(Get<ShopModule>().IsAvailable(card));
    // This makes 599.5 seconds since the first ad. Less than a whole second remains, and the card
    // already counts as available.
    Wait(599 * Second);
    EXPECT_TRUE(Get<ShopModule>().IsAvailable(card));
    Get<ShopModule>().WatchAdElement(card);
    Wait(Day);
    // Both permitted views are used up, so even a full day brings the card back no more.
    EXPECT_EQ(Get<ShopModule>().GetAvailableAdsCount(), 0);
}

TEST_F(Economy, AnOfferWaitsShowsSellsAndCoolsDown) {
    design.Add("SpecialOfferConfig",
               R"({"Id": "deal", "DelayTimer": 60, "Timer": 600, "CooldownTimer": 2592000, "PossibleBuyCounter": 1})");
    auto& offers = Get<SpecialOfferModule>();
    EXPECT_EQ(offers.GetCooldownTimeLeft("deal"), 0);
    offers.StartOffer("deal");
    EXPECT_FALSE(offers.CanShowOffer("deal"));
    // Before the first showing, the time left covers the delay as well: 60 + 600.
    EXPECT_EQ(offers.GetShowTimeLeft("deal"), 660);
    Wait(100 * Second);
    EXPECT_TRUE(offers.CanShowOffer("deal"));
    offers.FirstShowOffer("deal");
    EXPECT_TRUE(offers.CanBuyOffer("deal"));
    EXPECT_THAT(offers.GetActveOffersIds(), ElementsAre("deal"));
    offers.BuyOffer("deal");
    EXPECT_FALSE(offers.IsOfferActive("deal"));
    // The first showing starts the 600 seconds afresh, or only 560 would be left after the wait of
    // 100. The cooldown follows the full showing time even when the offer is sold early.
    EXPECT_EQ(offers.GetCooldownTimeLeft("deal"), 600 + 2'592'000);
    EXPECT_EQ(ErrorOf([&] { offers.StartOffer("other"); }), "Sequence contains no matching element");
}

TEST_F(Economy, DailyRewardsComeInOrderOneADay) {
    design.Add("DailyRewardConfig", R"({"Day": 1, "Reward": {"res_ore": 2}}, {"Day": 2, "Reward": {"coins": 5}})");
    auto& daily = Get<DailyRewardsModule>();
    EXPECT_FALSE(daily.GetReward(2));
    EXPECT_TRUE(daily.GetReward(1));
    // Neither a repeat of day 1 nor an early day 2 may succeed; if either did, the condition would
    // be true.
    EXPECT_FALSE(daily.GetReward(1) || daily.GetReward(2));
    EXPECT_EQ(Mail().GetItemCountByID("res_ore"), 2);
    // The days change at midnight and the test clock stands at noon, so the next reward is 12
    // hours away and the one after it 36.
    EXPECT_EQ(daily.TimeToGetReward(2), 12 * Hour);
    EXPECT_EQ(daily.TimeToGetReward(3), 36 * Hour);

    // The same day of the next month, and then the same month of the next year.
    for (const int days : {31, 365}) {
        // A comparison of the day number alone would take these dates for the day of the last
        // reward. After such a gap the series begins again with day 1.
        Wait(days * Day);
        EXPECT_FALSE(daily.IsRewardGetted(1));
        EXPECT_TRUE(daily.GetReward(1));
    }
    Wait(12 * Hour);
    EXPECT_TRUE(daily.GetReward(2));
}

TEST_F(Economy, TheStarterGiftComesOnce) {
    // Without the offer record the call fails, and that failure must not use up the gift.
    EXPECT_THROW(Get<ProVersionModule>().GetStartGift(), Error);
    design.Add("SpecialOfferConfig", R"({"Id": "SpecialOfferStarterPack", "DropId": ["drop_stone"]})");
    EXPECT_TRUE(Get<ProVersionModule>().GetStartGift());
    Reload();
    EXPECT_FALSE(Get<ProVersionModule>().GetStartGift());
    EXPECT_EQ(Mail().GetItemCountByID("res_stone"), 2);
}

TEST_F(Economy, MailLastsItsThirtyDays) {
    Mail().AddItem("res_ore", 1, "test", false, MailStorageModule::Forever);
    // Removing expired entries announces an update, and this handler then starts another check
    // while the first may still be running. The check has to cope with being entered again.
    core->EventManager.SubscribeTo<MailStorageUpdatedEvent>(this, [this] { Mail().CheckAllItems(); });
    Wait(30 * Day - Second);
    Mail().CheckAllItems();
    EXPECT_EQ(Mail().GetAllItems().size(), 3);
    // One millisecond more leaves 999, which is no whole second, so the two entries of the new
    // game expire. The one sent with Forever stays and reports -1 as its time left.
    Wait(1);
    Mail().CheckAllItems();
    ASSERT_EQ(Mail().GetAllItems().size(), 1);
    EXPECT_EQ(Mail().GetTimeLeft(*Mail().GetAllItems()[0]), -1);
}

TEST_F(Economy, OnlyLootBoxesMergeInTheMail) {
    for (const int count : {3, 4}) {
        Mail().AddItem("res_ore", count, "test", false, -1);
        Mail().AddLootbox("lootbox", count, "test", true, -1);
    }
    // Two entries from the start, two of ore and a single one for all seven loot boxes.
    EXPECT_EQ(Mail().GetAllItems().size(), 5);
    // Taking 5 of the 3 + 4 ore reaches across entries: one is used up and removed, and the other
    // keeps 2.
    Mail().RemoveItem("res_ore", 5);
    EXPECT_EQ(Mail().GetAllItems().size(), 4);
    EXPECT_EQ(Mail().GetItemCountByID("res_ore"), 2);
    EXPECT_EQ(Mail().GetItemCountByID("lootbox"), 7);
    EXPECT_THROW(Mail().RemoveItem("res_stone", 1), Error);
}

} // namespace

} // namespace mt::test
