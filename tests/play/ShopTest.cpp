#include "play/ItemScreens.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "screens/shop/ShopManagerUI.h"
#include "screens/shop/SpecialOffers.h"
#include "ui/hud/DeadPopUp.h"

namespace mt::test {
namespace {

using Shop = InBothLanguages;
INSTANTIATE_TEST_SUITE_P(Played, Shop, testing::Values(LanguageType::en, LanguageType::ru));

int InMail(std::string_view item) { return Rules<MailStorageModule>().GetItemCountByID(item); }
size_t MailEntries() { return Rules<MailStorageModule>().GetAllItems().size(); }
int64_t Coins() { return Rules<MoneyModule>().GetMoneyAmount(); }

/// Taps, and lets the windows slide.
void Tap(Game& game, std::initializer_list<const char*> controls) {
    for (const char* control : controls) {
        game.Tap(control);
        game.Seconds(0.3f);
    }
}

TEST_P(Shop, SellsAPackOnlyWhenThePurchaseIsConfirmed) {
    Game game(WithPockets({}, GetParam()));
    const size_t entries = MailEntries();
    Tap(game, {"Menu/Shop"});
    for (const char* tab : {"Best", "Equipment", "Experience", "Gold", "BlackMark", "Resource"}) {
        game.Tap(fmt::format("Tabs/{}", tab));
        game.Frames(2);
        CheckScreen(fmt::format("shop-{}", tab), GetParam());
    }
    Tap(game, {"pack_smith/Buy", "Actions/Buy"});
    CheckScreen("shop-sheet", GetParam());
    Tap(game, {"Answers/No"});
    CheckScreen("shop-cancelled", GetParam());
    EXPECT_EQ(MailEntries(), entries);

    Tap(game, {"WaitingPopUp/Panel/Ok", "Actions/Buy", "Answers/Yes"});
    game.Seconds(0.4f);
    CheckScreen("shop-pack", GetParam());
    EXPECT_GT(MailEntries(), entries);
    Tap(game, {"Actions/Ok", "Tabs/Mail"});
    CheckScreen("shop-Mail", GetParam());
}

TEST(ShopInbox, GetsOnlyAWatchedVideosGoodsAndKeepsWhatDoesNotFit) {
    Game game(WithPockets({{"food_water", 19}}));
    Rules<PlayerInventoryModule>().Add("res_stone", 2000);
    const int before = InMail("food_water");
    Tap(game, {"Menu/Shop", "Tabs/Resource", "single_water/Buy"});
    Shot("shop-video");
    Tap(game, {"VideoOverlay/Skip"});
    EXPECT_EQ(InMail("food_water"), before);

    Tap(game, {"single_water/Buy"});
    game.WaitUntil([&] { return InMail("food_water") > before; }, 6);
    const int granted = InMail("food_water");
    Tap(game, {"Tabs/Mail", "food_water/Get"});
    EXPECT_EQ(Carried("food_water"), 20);
    EXPECT_EQ(InMail("food_water"), granted - 1);
    EXPECT_TRUE(IsTextShown("stays in your inbox"));
}

TEST_P(Shop, SellsALootBoxThatIsOpenedAndRerolled) {
    Game game(WithPockets({}, GetParam()));
    const size_t entries = MailEntries();
    Tap(game, {"Menu/Shop", "box_sailor/Buy"});
    CheckScreen("shop-box", GetParam());
    Tap(game, {"Actions/Buy"});
    CheckScreen("shop-box-counts", GetParam());
    Tap(game, {"marrowtide.box_sailor/Buy", "Answers/Yes", "LootboxWindow/Panel/Close", "Tabs/Mail"});
    EXPECT_EQ(InMail("lootbox_sailor"), 1);

    Tap(game, {"lootbox_sailor/Open", "Actions/Open", "Actions/Skip"});
    game.Seconds(1);
    const int64_t coins = Coins();
    Tap(game, {"Actions/Reroll", "Actions/Skip"});
    game.Seconds(1);
    CheckScreen("shop-box-rolled", GetParam());
    EXPECT_EQ(Coins(), coins - 5);
    EXPECT_EQ(InMail("lootbox_sailor"), 0);
    const int shown = FindControl("LootboxWindow/Panel/Cells")->ChildCount();
    Tap(game, {"Actions/Ok"});
    EXPECT_EQ(MailEntries(), entries + static_cast<size_t>(shown)) << "the first roll was taken back";
}

TEST(ShopInbox, OpensLootBoxesWhenTheStoreDidNotStart) {
    Resources::Provide("Singletones/StoreManager", R"({"components": {"StoreManager": {}}})");
    ExpectLoggedError("the store did not start");
    Game game;
    Rules<MailStorageModule>().AddLootbox("lootbox_captain", 1, "test", true, MailStorageModule::Forever);
    Tap(game, {"AddCoins"});
    EXPECT_TRUE(IsTextShown("Nothing on sale"));
    Tap(game, {"Tabs/Mail", "lootbox_captain/Open"});
    Shot("shop-box-captain");
    Tap(game, {"Actions/Open"});
    EXPECT_EQ(InMail("lootbox_captain"), 0);
    EXPECT_GT(MailEntries(), 0u);
}

TEST_P(Shop, CoversShortfallsWithoutEverBeingOpened) {
    Game game(WithPockets({}, GetParam()));
    const int64_t coins = Coins();
    Rules<MoneyModule>().SpendMoney(static_cast<int>(coins) + 300);
    game.Seconds(0.3f);
    CheckScreen("shop-coins", GetParam());
    Tap(game, {"CoinsShopUI/Panel/Buy", "Answers/Yes"});
    EXPECT_EQ(Coins(), coins + 550) << "the smallest pack that covers it";

    auto& marks = Rules<BlackMarkModule>();
    marks.SpendMarks(marks.GetMarksAmount());
    DeadPopUp::Show();
    game.Seconds(0.3f);
    Tap(game, {"Mark/Button"});
    CheckScreen("shop-marks", GetParam());
    Tap(game, {"marrowtide.marks_small/Buy", "Answers/Yes"});
    EXPECT_GT(marks.GetMarksAmount(), 0);
    EXPECT_FALSE(SimpleUI::IsLastActiveSibling<ShopManagerUI>());
}

/// On the world map, at the level at which the starter offer is made.
Game::Options DueAnOffer(LanguageType language = LanguageType::en) {
    return {.prepare =
                [](SharedLogicCore& save) {
                    save.Get<IslandObjectsModule>().EnterIsland("HomeLocation");
                    save.Get<IslandObjectsModule>().ExitIsland("HomeLocation");
                    while (save.Get<ExperienceModule>().GetLvl() < 4) save.Get<ExperienceModule>().AddExp(20);
                },
            .language = language};
}

bool IsOfferOpenAfter(Game& game, double seconds) {
    game.Restart(seconds);
    game.Seconds(0.3f);
    return SimpleUI::IsLastActiveSibling<SpecialOfferUI>();
}

TEST_P(Shop, MakesAnOfferOnTheMapThatEndsWhenItIsBought) {
    Game game(DueAnOffer(GetParam()));
    EXPECT_FALSE(FindControl("OfferBadge")) << "its delay is running";
    ASSERT_TRUE(IsOfferOpenAfter(game, 61));
    CheckScreen("shop-offer", GetParam());
    Tap(game, {"SpecialOfferUI/Panel/Close"});
    CheckScreen("shop-offer-badge", GetParam());

    const size_t entries = MailEntries();
    Tap(game, {"OfferBadge", "SpecialOfferUI/Panel/Buy", "Answers/Yes"});
    CheckScreen("shop-offer-bought", GetParam());
    Tap(game, {"RewardWindow/Panel/Ok"});
    EXPECT_GT(MailEntries(), entries);
    EXPECT_FALSE(FindControl("OfferBadge"));
}

TEST(ShopOffer, ThatRanOutAwayFromTheMapReturns) {
    Game game(DueAnOffer());
    ASSERT_TRUE(IsOfferOpenAfter(game, 61));
    EXPECT_FALSE(IsOfferOpenAfter(game, 5 * 86400));
    EXPECT_TRUE(IsOfferOpenAfter(game, 61));
}

TEST(ShopVideo, GivesEnergyOnTheMap) {
    Game game(DueAnOffer(LanguageType::ru));
    auto& energy = Rules<EnergyModule>();
    energy.SpendEnergy(50);
    const int before = energy.GetCurrentEnergy();
    Tap(game, {"Energy/Refill"});
    CheckScreen("shop-energy", LanguageType::ru);
    Tap(game, {"Panel/Watch"});
    game.Seconds(5);
    EXPECT_EQ(energy.GetCurrentEnergy(), before + 15);
}

} // namespace
} // namespace mt::test
