/*
 * Plays the shop, its inbox, loot boxes, videos and special offers by tapping named controls, and
 * checks coins, marks, energy and mail in the rules as well as on the screen. The options decide
 * what a game can sell: with the developer flag a test store asks for a Yes or No to each
 * purchase, without it cards are paid for with videos. Changes to designs and store prices go in
 * through Resources before the Game is made. Bought packs and boxes land in the mail, so counts
 * taken before and after show whether something was granted.
 */
#include "hud/DeadPopUp.h"
#include "play/ItemScreens.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/design/Definitions.h"
#include "rules/design/ShopRecords.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/economy/ShopModule.h"
#include "rules/economy/SpecialOfferModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "screens/purchases/StoreManager.h"
#include "screens/shop/ShopManagerUI.h"
#include "screens/shop/Shortfalls.h"
#include "screens/shop/SpecialOffers.h"
#include "world/travel/EnergyWidgets.h"

namespace mt::test {
namespace {

using Shop = InBothLanguages;
// Each TEST_P of this suite runs once per language and reads it with GetParam; the plain TEST
// cases run once.
INSTANTIATE_TEST_SUITE_P(Played, Shop, testing::Values(LanguageType::en, LanguageType::ru));

int InMail(std::string_view item) { return Rules<MailStorageModule>().GetItemCountByID(item); }
size_t MailEntries() { return Rules<MailStorageModule>().GetAllItems().size(); }
int64_t Coins() { return Rules<MoneyModule>().GetMoneyAmount(); }

/// Taps, and lets the windows slide.
void Tap(Game& game, std::initializer_list<const char*> controls) {
    // One at a time, as a control may exist only once the tap before it has opened its window.
    for (const char* control : controls) {
        game.Tap(control);
        game.Seconds(0.3f);
    }
}

/// With the test store, which sells everything for a confirmation: only a developer's game has it.
Game::Options WithTestStore(Game::Options options = {}) {
    // Works on its own copy and changes one field, so it can wrap other builders: pockets and
    // language given by WithPockets stay as they are.
    options.developer = true;
    return options;
}

/// The names of the cards shown on the tab that is open, the no-offer card included.
std::vector<std::string> CardsShown() {
    std::vector<std::string> cards;
    const Node& panel = *SimpleUI::GetOrCreate<ShopManagerUI>().Owner().Find("Panel");
    for (const char* tab :
         {"BestList", "ResourceList", "EquipmentList", "ExperienceList", "GoldList", "BlackMarkList"}) {
        const Ref<Node> list = panel.Find(tab);
        // Lists of the other tabs are inactive, which is what limits the result to the open tab.
        if (!list->IsActive()) continue;
        for (const Ref<Node>& card : list->Find("View/Content")->Children()) {
            if (!card->IsActive()) continue;
            // A pair card holds two singles, each named as its record.
            if (card->Name() != "Pair") cards.push_back(card->Name());
            // A pair with one active single adds that single's name alone, and a pair with none
            // adds nothing.
            for (const Ref<Node>& single : card->Children())
                if (card->Name() == "Pair" && single->IsActive()) cards.push_back(single->Name());
        }
    }
    return cards;
}

/// Changes one value of the design record that opens with `record`. To be called before the game starts.
void Redesign(std::string_view record, std::string_view from, std::string_view to) {
    // Finds the record first and replaces the first `from` after that point, so the value must
    // stand in the record itself: the search would run on into the next ones. If either text is
    // not found, replace throws std::out_of_range and the test fails instead of playing an
    // unchanged design.
    std::string design = Resources::LoadText("Def/Export");
    design.replace(design.find(from, design.find(record)), from.size(), to);
    Resources::Provide("Def/Export", design);
}

// What a player's game shows: only what a video pays for, and no word of a store.
TEST_P(Shop, SellsNothingForMoneyToAPlayer) {
    Game::Options options = WithPockets({}, GetParam());
    // An offer made in a game that had a store stays in the save: it is neither shown nor counted.
    options.prepare = [pockets = options.prepare](SharedLogicCore& save) {
        // The lambda took its copy of the earlier preparation before being assigned over it;
        // without this call the pockets would stay unfilled.
        pockets(save);
        save.Get<SpecialOfferModule>().StartOffer("offer_builder");
        save.Get<SpecialOfferModule>().FirstShowOffer("offer_builder");
    };
    Game game(options);
    // Unless the offer is really running, its absence from the shop would prove nothing.
    ASSERT_TRUE(Rules<SpecialOfferModule>().IsOfferActive("offer_builder"));
    const int64_t coins = Coins();
    const int marks = Rules<BlackMarkModule>().GetMarksAmount();
    const auto badge = [](const char* control) { return FindControl(control)->Require<Label>().Text(); };
    // The badge is the mail plus the videos to watch. With 2 entries and 5 videos it reads 7, and
    // 8 would mean that the running offer was counted.
    EXPECT_EQ(badge("Menu/Shop/Badge/Count"),
              std::to_string(MailEntries() + Rules<ShopModule>().GetAvailableAdsCount()));
    Tap(game, {"Menu/Shop"});
    EXPECT_EQ(badge("Tabs/Best/Badge/Count"), std::to_string(Rules<ShopModule>().GetAvailableAdsCount(ShopType::Best)));
    for (const char* tab : {"Best", "Resource", "Equipment", "Experience", "Gold", "BlackMark"}) {
        game.Tap(fmt::format("Tabs/{}", tab));
        game.Frames(2);
        CheckScreen(fmt::format("shop-{}", tab), GetParam());
        const std::vector<std::string> cards = CardsShown();
        // An empty list would pass the loop below without a single check.
        ASSERT_FALSE(cards.empty()) << tab;
        for (const std::string& card : cards) {
            const auto* record =
                Definitions::Get<ShopResource>([&](const ShopResource& each) { return each.id == card; });
            // A card whose name matches no record fails too, as it can't be shown to be paid for
            // with a video.
            EXPECT_TRUE(card == "NoOffer" || (record && record->Ads)) << tab << ": " << card;
        }
        // A tab that has nothing to sell says so once.
        if (std::ranges::count(cards, "NoOffer") > 0) {
            EXPECT_EQ(cards, std::vector<std::string>{"NoOffer"}) << tab;
        }
    }
    EXPECT_FALSE(IsTextShown(Localize("store_note_key")));
    Tap(game, {"ShopManagerUI/Panel/Close", "AddCoins"});
    EXPECT_EQ(CardsShown(), std::vector<std::string>{"NoOffer"}) << "the coins' tab";
    Tap(game, {"ShopManagerUI/Panel/Close"});

    // With no marks left the hero can't be revived by one, so the mark button has to explain how
    // they are earned.
    Rules<BlackMarkModule>().SpendMarks(marks);
    // Damage equal to the current health is just enough to kill.
    Rules<PlayerStatsModule>().ProceedDamage(Rules<PlayerStatsModule>().GetHealth());
    game.WaitUntil(SimpleUI::IsLastActiveSibling<DeadPopUp>, 8);
    game.Seconds(0.6f);
    Tap(game, {"Mark/Button"});
    CheckScreen("shop-marks", GetParam());
    EXPECT_TRUE(IsTextShown(Localize("marks_earned_key")));
    // No purchase panel may lie on top, since there is nothing to sell in it.
    EXPECT_FALSE(SimpleUI::IsLastActiveSibling<BlackMarkPanel>());
    Tap(game, {"Answers/Yes"});
    EXPECT_TRUE(SimpleUI::IsLastActiveSibling<DeadPopUp>()) << "the way back for free is still there";
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Rules<BlackMarkModule>().GetMarksAmount(), 0);
}

TEST_P(Shop, SellsAPackOnlyWhenThePurchaseIsConfirmed) {
    Game game(WithTestStore(WithPockets({}, GetParam())));
    // Taken before the shop is opened, and used for both answers: No must leave it as it is, Yes
    // must raise it.
    const size_t entries = MailEntries();
    Tap(game, {"Menu/Shop"});
    EXPECT_TRUE(IsTextShown(Localize("store_note_key")));
    Tap(game, {"Tabs/Resource"});
    CheckScreen("shop-test-store", GetParam());
    Tap(game, {"pack_smith/Buy", "Actions/Buy"});
    CheckScreen("shop-sheet", GetParam());
    Tap(game, {"Answers/No"});
    CheckScreen("shop-cancelled", GetParam());
    EXPECT_EQ(MailEntries(), entries);

    // The refusal is reported in a window that has to be closed first. The pack's details are
    // still open behind it, so the second try starts at Actions/Buy and not at the card.
    Tap(game, {"WaitingPopUp/Panel/Ok", "Actions/Buy", "Answers/Yes"});
    game.Seconds(0.4f);
    CheckScreen("shop-pack", GetParam());
    EXPECT_GT(MailEntries(), entries);
    Tap(game, {"Actions/Ok", "Tabs/Mail"});
    CheckScreen("shop-Mail", GetParam());
}

TEST(ShopInbox, GetsOnlyAWatchedVideosGoodsAndKeepsWhatDoesNotFit) {
    // A stack of water ends at 20, so 19 leaves room for exactly one more bottle.
    Game game(WithPockets({{"food_water", 19}}));
    // The stones fill the other slots; with a free one, the rest of the water would start a new
    // stack there and nothing would have to stay behind.
    Rules<PlayerInventoryModule>().Add("res_stone", 2000);
    const int before = InMail("food_water");
    Tap(game, {"Menu/Shop", "Tabs/Resource", "single_water/Buy"});
    Shot("shop-video");
    // A video broken off pays nothing, though its card can be tapped again afterwards.
    Tap(game, {"VideoOverlay/Skip"});
    EXPECT_EQ(InMail("food_water"), before);

    Tap(game, {"single_water/Buy"});
    game.WaitUntil([&] { return InMail("food_water") > before; }, 6);
    const int granted = InMail("food_water");
    Tap(game, {"Tabs/Mail", "food_water/Get"});
    EXPECT_EQ(Carried("food_water"), 20);
    // Get moves what fits and leaves the rest: of 5 bottles in the mail, 1 would fill the stack
    // and 4 would stay.
    EXPECT_EQ(InMail("food_water"), granted - 1);
    EXPECT_TRUE(IsTextShown("stays in your inbox"));
}

TEST_P(Shop, SellsALootBoxThatIsOpenedAndRerolled) {
    Game game(WithTestStore(WithPockets({}, GetParam())));
    const size_t entries = MailEntries();
    Tap(game, {"Menu/Shop", "box_sailor/Buy"});
    CheckScreen("shop-box", GetParam());
    Tap(game, {"Actions/Buy"});
    CheckScreen("shop-box-counts", GetParam());
    // The count is chosen by its product name. Closing the window after the purchase leaves the
    // box unopened in the mail, where the next steps pick it up.
    Tap(game, {"marrowtide.box_sailor/Buy", "Answers/Yes", "LootboxWindow/Panel/Close", "Tabs/Mail"});
    EXPECT_EQ(InMail("lootbox_sailor"), 1);

    Tap(game, {"lootbox_sailor/Open", "Actions/Open", "Actions/Skip"});
    game.Seconds(1);
    // Read after the first opening, so that the difference below is the price of the reroll alone.
    const int64_t coins = Coins();
    Tap(game, {"Actions/Reroll", "Actions/Skip"});
    game.Seconds(1);
    CheckScreen("shop-box-rolled", GetParam());
    EXPECT_EQ(Coins(), coins - 5);
    EXPECT_EQ(InMail("lootbox_sailor"), 0);
    // One cell per thing won in the second roll, read while the window is still open.
    const int shown = FindControl("LootboxWindow/Panel/Cells")->ChildCount();
    Tap(game, {"Actions/Ok"});
    // With 2 entries at the start and 4 cells, 6 are expected; 10 would mean that the goods of
    // both rolls were kept. The box itself is used up and adds nothing.
    EXPECT_EQ(MailEntries(), entries + static_cast<size_t>(shown)) << "the first roll was taken back";
}

TEST(ShopInbox, OpensLootBoxesWithoutAStore) {
    Game game;
    Rules<MailStorageModule>().AddLootbox("lootbox_captain", 1, "test", true, MailStorageModule::Forever);
    Tap(game, {"AddCoins"});
    EXPECT_TRUE(IsTextShown(Localize("shop_no_offer_key")));
    Tap(game, {"Tabs/Mail", "lootbox_captain/Open"});
    Shot("shop-box-captain");
    Tap(game, {"Actions/Open"});
    EXPECT_EQ(InMail("lootbox_captain"), 0);
    EXPECT_GT(MailEntries(), 0u);

    // Asked for directly, as no card offers coins here. The callback fails the test if it runs at
    // all, and the refusal shows as a window with an Ok.
    SimpleUI::GetOrCreate<ShopManagerUI>().Purchase("marrowtide.coins_small", [] { ADD_FAILURE() << "granted"; });
    game.Seconds(0.3f);
    game.Tap("WaitingPopUp/Panel/Ok");
}

TEST(ShopInbox, ADevelopersStoreWithoutPricesDoesNotStart) {
    // Both this and the expected error have to be in place before the Game is made, as the store
    // starts with it.
    Resources::Provide("Singletones/StoreManager", R"({"components": {"StoreManager": {}}})");
    ExpectLoggedError("the store did not start");
    Game game(WithTestStore());
    Tap(game, {"AddCoins"});
    // The shop itself still opens, and treats a store that did not start like no store.
    EXPECT_EQ(CardsShown(), std::vector<std::string>{"NoOffer"});
}

TEST(ShopInbox, HandsOverALootBoxThatNoCardSells) {
    ExpectLoggedError("no card sells the loot box");
    Game game;
    // Stone filed as a loot box has no card to take a preview from. The mail then offers Get in
    // place of Open, and the item goes straight to the pockets.
    Rules<MailStorageModule>().AddLootbox("res_stone", 1, "test", true, MailStorageModule::Forever);
    Tap(game, {"Menu/Shop", "Tabs/Mail", "res_stone/Get"});
    EXPECT_EQ(Carried("res_stone"), 1);
}

TEST(ShopInbox, GathersAnOpenedBoxsWinningsAtTheFrontOfItsPreview) {
    Game game;
    Rules<MailStorageModule>().AddLootbox("lootbox_sailor", 1, "test", true, MailStorageModule::Forever);
    // Positions in the order of the cells, so the start of the list is the front of the preview.
    const auto places = [] {
        std::vector<Vec2> found;
        for (const Ref<Node>& cell : FindControl("LootboxWindow/Panel/Cells")->Children())
            found.push_back(cell->Require<Rect>().position);
        return found;
    };
    Tap(game, {"Menu/Shop", "Tabs/Mail", "lootbox_sailor/Open"});
    const std::vector<Vec2> preview = places();
    Tap(game, {"Actions/Open"});
    // The opening is left to play to its end here, without Skip, because the cells are moved
    // during it.
    game.Seconds(6);
    const std::vector<Vec2> won = places();
    // Also keeps the range below inside the preview: with 3 won out of 8, it spans the first 3
    // places.
    ASSERT_LT(won.size(), preview.size());
    // Which thing lands on which place does not matter, only that the front places are filled
    // without gaps.
    EXPECT_THAT(won, testing::UnorderedElementsAreArray(preview.begin(), preview.begin() + std::ssize(won)));
}

TEST(ShopInbox, RerollsABoxWhoseGoodsHaveLeft) {
    Game game;
    auto& mail = Rules<MailStorageModule>();
    mail.AddLootbox("lootbox_sailor", 1, "test", true, MailStorageModule::Forever);
    Tap(game, {"Menu/Shop", "Tabs/Mail", "lootbox_sailor/Open", "Actions/Open", "Actions/Skip"});
    game.Seconds(1);
    while (MailEntries() > 0) mail.RemoveItem(SharedMail(mail.GetAllItems().front()));
    // The first roll's goods are gone by now, so there is nothing to take back, and the reroll
    // must still give new ones.
    Tap(game, {"Actions/Reroll"});
    EXPECT_GT(MailEntries(), 0u);
}

TEST(ShopPurchase, GrantsOnceAndOnlyForItsOwnProduct) {
    Game game(WithTestStore());
    auto& shop = SimpleUI::GetOrCreate<ShopManagerUI>();
    std::string granted;
    shop.Purchase("marrowtide.coins_small", [&] { granted += "small"; });
    // Asked for while the first purchase is still waiting for its answer, and expected to come to
    // nothing.
    shop.Purchase("marrowtide.coins_large", [&] { granted += "large"; });
    // A completion for another product than the one being waited for must grant nothing.
    StoreManager::Instance()->OnPurchaseComplete.Raise("marrowtide.coins_large");
    EXPECT_EQ(granted, "");
    game.Seconds(0.3f);
    Tap(game, {"Answers/Yes"});
    // The same product reported a second time. Since the callbacks append, a double grant would
    // read "smallsmall".
    StoreManager::Instance()->OnPurchaseComplete.Raise("marrowtide.coins_small");
    EXPECT_EQ(granted, "small");
}

TEST(ShopPurchase, AtAnOvenOffersOnlyCoinsThatAreOnSale) {
    // One pack is priced, so the oven can offer no other, whatever amount is needed.
    Resources::Provide("Singletones/StoreManager",
                       R"({"components": {"StoreManager": {"_prices": {"marrowtide.coins_medium": 499}}}})");
    Game game(WithTestStore(WithPockets({{"res_ore_copper", 6}, {"res_wood", 6}})));
    // From an empty purse, the 550 checked below can come from the pack alone.
    Rules<MoneyModule>().SpendMoney(static_cast<int>(Coins()));
    auto& oven = PlaceAhead<BoxInteraction>();
    oven.FurnitureType = FurnitureType::oven;
    // The oven needs an id registered with the rules before it is opened, as its state is kept
    // there and not in the node.
    oven.Id = Rules<FabriquesModule>().RegisterNew("furniture_smelter", FabriqueState::Normal);
    OpenByUsing(game, oven);
    DoubleTap(game, Pocket("res_ore_copper"));
    game.Drag(Pocket("res_wood"), "Fuel");
    game.Frames(2);
    Tap(game, {"SpeedUp", "CoinsShopUI/Panel/Buy", "Answers/Yes"});
    // Still the full 550: buying coins does not speed the oven up by itself, and the second tap is
    // what pays for it.
    EXPECT_EQ(Coins(), 550);
    Tap(game, {"SpeedUp"});
    EXPECT_LT(Coins(), 550);
}

TEST(ShopVideo, PaysForAFreeExperienceCard) {
    // Turns a card sold for money into one paid for with a video, so that it is on show in a game
    // without a store.
    Redesign(R"({"id": "xp_small")", R"("Ads": false)", R"("Ads": true)");
    Game game;
    const int level = Rules<ExperienceModule>().GetLvl();
    Tap(game, {"Menu/Shop", "Tabs/Experience", "xp_small/Buy"});
    EXPECT_TRUE(FindControl("VideoOverlay/Skip"));
    game.WaitUntil([&] { return Rules<ExperienceModule>().GetLvl() > level; }, 6);
}

/// Watches the video of a bottle of water, and tells whether the shop's cards were made anew after it.
bool RebuildsAfterAVideo() {
    Game game;
    Tap(game, {"Menu/Shop", "Tabs/Resource"});
    // Holds the node itself. Looking it up by name again after the video could find a card made
    // anew and hide the change.
    const Ref<Node> card = FindControl("single_water");
    const size_t entries = MailEntries();
    Tap(game, {"single_water/Buy"});
    // The goods arrive when the video ends, so the mail tells when to look at the card.
    game.WaitUntil([&] { return MailEntries() > entries; }, 6);
    game.Frames(2);
    // The shop keeps its cards, and draws another single, or none, where this one was.
    return !card->IsActive() || card->Name() != "single_water";
}

TEST(ShopVideo, RebuildsTheShopOnlyWhenTheCardHasNoneLeft) {
    EXPECT_FALSE(RebuildsAfterAVideo()) << "two of three left";
}

TEST(ShopVideo, RebuildsTheShopWhenTheCardsLastIsWatched) {
    // With one purchase allowed instead of three, the single video uses the card up, and another
    // has to take its place.
    Redesign(R"({"id": "single_water")", R"("PossibleBuyCounter": 3)", R"("PossibleBuyCounter": 1)");
    EXPECT_TRUE(RebuildsAfterAVideo());
}

TEST_P(Shop, CoversShortfallsWithoutEverBeingOpened) {
    Game game(WithTestStore(WithPockets({}, GetParam())));
    const int64_t coins = Coins();
    // Asks for 300 more than there is. The spending is refused and takes nothing, so the purse
    // ends at the old amount plus the whole pack of 550.
    Rules<MoneyModule>().SpendMoney(static_cast<int>(coins) + 300);
    game.Seconds(0.3f);
    CheckScreen("shop-coins-test-store", GetParam());
    Tap(game, {"CoinsShopUI/Panel/Buy", "Answers/Yes"});
    EXPECT_EQ(Coins(), coins + 550) << "the smallest pack that covers it";

    auto& marks = Rules<BlackMarkModule>();
    marks.SpendMarks(marks.GetMarksAmount());
    // Shown without a death, since only its mark button is needed.
    DeadPopUp::Show();
    game.Seconds(0.3f);
    Tap(game, {"Mark/Button"});
    CheckScreen("shop-marks-test-store", GetParam());
    Tap(game, {"marrowtide.marks_small/Buy", "Answers/Yes"});
    EXPECT_GT(marks.GetMarksAmount(), 0);
    // The marks were sold in a panel of their own, and the full shop must not come up behind the
    // purchase.
    EXPECT_FALSE(SimpleUI::IsLastActiveSibling<ShopManagerUI>());
}

/// On the world map, at the level at which the starter offer is made, with the test store that the offers need.
Game::Options DueAnOffer(LanguageType language = LanguageType::en, bool testStore = true) {
    return {.prepare =
                [](SharedLogicCore& save) {
                    // Entering the island and then leaving it puts the save on the world map,
                    // where the game then starts.
                    save.Get<IslandObjectsModule>().EnterIsland("HomeLocation");
                    save.Get<IslandObjectsModule>().ExitIsland("HomeLocation");
                    while (save.Get<ExperienceModule>().GetLvl() < 4) save.Get<ExperienceModule>().AddExp(20);
                },
            .developer = testStore,
            .language = language};
}

bool IsOfferOpenAfter(Game& game, double seconds) {
    // The seconds pass between closing and starting, so delays and running times can be crossed
    // without playing through them.
    game.Restart(seconds);
    game.Seconds(0.3f);
    return SimpleUI::IsLastActiveSibling<SpecialOfferUI>();
}

TEST_P(Shop, MakesAnOfferOnTheMapThatEndsWhenItIsBought) {
    Game game(DueAnOffer(GetParam()));
    EXPECT_FALSE(FindControl("OfferBadge")) << "its delay is running";
    // One second past the minute for which the offer is held back.
    ASSERT_TRUE(IsOfferOpenAfter(game, 61));
    CheckScreen("shop-offer", GetParam());
    // The discount shown is what the old price comes down by.
    const auto price = [](const char* label) {
        const std::string text = FindControl(label)->Require<Label>().Text();
        // Skips a currency sign in front, and stof stops at the first character that is not part
        // of the number: "$4.99" gives 4.99.
        return std::stof(text.substr(text.find_first_of("0123456789")));
    };
    const float discount =
        std::stof(FindControl("SpecialOfferUI/Panel/Discount/Label")->Require<Label>().Text().substr(1));
    // An old price of 9.98 with 50 percent off gives 4.99; the tolerance allows for prices rounded
    // to cents.
    EXPECT_NEAR(price("SpecialOfferUI/Panel/OldPrice") * (1 - discount / 100), price("SpecialOfferUI/Panel/Buy/Label"),
                0.01f);
    // Closing the offer does not end it: the badge stays on the map and opens it again below.
    Tap(game, {"SpecialOfferUI/Panel/Close"});
    CheckScreen("shop-offer-badge", GetParam());

    const size_t entries = MailEntries();
    Tap(game, {"OfferBadge", "SpecialOfferUI/Panel/Buy", "Answers/Yes"});
    CheckScreen("shop-offer-bought", GetParam());
    Tap(game, {"RewardWindow/Panel/Ok"});
    EXPECT_GT(MailEntries(), entries);
    EXPECT_FALSE(FindControl("OfferBadge"));
}

TEST(ShopOffer, IsNeverMadeToAPlayer) {
    // The same save as in the tests above, so the absent store is the one reason for the offer not
    // to come.
    Game game(DueAnOffer(LanguageType::en, false));
    EXPECT_FALSE(IsOfferOpenAfter(game, 61));
    EXPECT_TRUE(Rules<SpecialOfferModule>().GetActveOffersIds().empty());
    EXPECT_FALSE(FindControl("OfferBadge"));
}

TEST(ShopOffer, ThatRanOutAwayFromTheMapReturns) {
    Game game(DueAnOffer());
    ASSERT_TRUE(IsOfferOpenAfter(game, 61));
    // Five days outlast the offer, and the start that finds it over does not make it anew at once.
    // It takes a further delay, as the next line shows.
    EXPECT_FALSE(IsOfferOpenAfter(game, 5 * 86400));
    EXPECT_TRUE(IsOfferOpenAfter(game, 61));
}

TEST(ShopOffer, IsSoldInTheShopWhileItRuns) {
    Game game(WithTestStore());
    auto& offers = Rules<SpecialOfferModule>();
    // Started by hand, since this game is not on the map, and before the shop is opened so that
    // its card is there.
    offers.StartOffer("offer_builder");
    offers.FirstShowOffer("offer_builder");
    const size_t entries = MailEntries();
    Tap(game, {"Menu/Shop"});
    CheckScreen("shop-offer-card", LanguageType::en);
    Tap(game, {"offer_builder/Buy", "Actions/Buy", "Answers/Yes"});
    EXPECT_GT(MailEntries(), entries);
    EXPECT_FALSE(offers.IsOfferActive("offer_builder"));
    EXPECT_FALSE(FindControl("offer_builder/Buy"));
}

TEST(ShopOffer, ThatIsDisabledNeverStarts) {
    // The save meets every other condition for the offer, which leaves the flag as the cause.
    Redesign(R"({"Id": "SpecialOfferStarterPack")", R"("Enabled": true)", R"("Enabled": false)");
    Game game(DueAnOffer());
    EXPECT_FALSE(IsOfferOpenAfter(game, 61));
    EXPECT_FALSE(Rules<SpecialOfferModule>().IsOfferActive("SpecialOfferStarterPack"));
}

TEST(ShopOffer, GrantsAnItemAsOftenAsItIsListed) {
    Redesign(R"({"Id": "SpecialOfferStarterPack")", R"("drop_starter_offer")",
             R"("drop_starter_offer", "drop_starter_offer")");
    Game game(DueAnOffer());
    ASSERT_TRUE(IsOfferOpenAfter(game, 61));
    Tap(game, {"SpecialOfferUI/Panel/Buy", "Answers/Yes"});
    // One listing is worth 10 bottles, so two must add up to 20 and not be merged into one.
    EXPECT_EQ(InMail("food_water"), 20);
    // The reward window has to show the sum as well.
    EXPECT_TRUE(IsTextShown("20"));
}

TEST(ShopPurchase, CoversTheEnergyRefillOnTheMap) {
    Game game(DueAnOffer());
    Rules<EnergyModule>().SpendEnergy(50);
    // From no coins, the balance at the end is what the purchase brought in.
    Rules<MoneyModule>().SpendMoney(static_cast<int>(Coins()));
    Tap(game, {"Energy/Refill", "Panel/Buy", "CoinsShopUI/Panel/Buy", "Answers/Yes"});
    EXPECT_EQ(Coins(), 100);
}

// Without coins for sale, the refusal is still told, with what is missing.
TEST_P(Shop, TellsAPlayerWhoCannotPayForTheRefillHowCoinsAreCome) {
    Game game(DueAnOffer(GetParam(), false));
    Rules<EnergyModule>().SpendEnergy(50);
    // Leaves 2 coins, so that the message has both an amount owned and an amount lacking to name.
    Rules<MoneyModule>().SpendMoney(static_cast<int>(Coins()) - 2);
    Tap(game, {"Energy/Refill", "Panel/Buy"});
    CheckScreen("shop-coins", GetParam());
    EXPECT_TRUE(SimpleUI::IsLastActiveSibling<CoinsShopUI>());
    EXPECT_FALSE(FindControl("CoinsShopUI/Panel/Buy"));
    // At a price of 30 it would say 2 and 28.
    EXPECT_TRUE(IsTextShown(Localize("coins_earned_key", 2, EnergyRecovery::Price - 2)));
    Tap(game, {"CoinsShopUI/Panel/Close", "Panel/Close"});
    EXPECT_EQ(Coins(), 2);
}

TEST(ShopVideo, GivesEnergyOnTheMap) {
    Game game(DueAnOffer(LanguageType::ru, false));
    auto& energy = Rules<EnergyModule>();
    // Makes room for the reward, and comes before `before` is read so that the gain is measured
    // from there.
    energy.SpendEnergy(50);
    const int before = energy.GetCurrentEnergy();
    Tap(game, {"Energy/Refill"});
    CheckScreen("shop-energy", LanguageType::ru);
    Tap(game, {"Panel/Watch"});
    game.Seconds(5);
    EXPECT_EQ(energy.GetCurrentEnergy(), before + 15);
}

TEST(ShopVideo, DimsTheMapsRefillVideoOnceTheDaysVideosAreWatched) {
    Game game(DueAnOffer(LanguageType::en, false));
    auto& energy = Rules<EnergyModule>();
    energy.SpendEnergy(50);
    const auto watchLooks = [] { return FindControl("Panel/Watch")->Require<Image>().color; };
    Tap(game, {"Energy/Refill"});
    // The look while videos are left is taken from the game itself, so no colour is written down
    // here.
    const Color ready = watchLooks();
    Tap(game, {"Panel/Close"});

    // Uses up the day's allowance through the rules, which spares watching each video.
    for (int video = 0; video < EnergyModule::MAX_ENERGY_REWARD_COUNT; ++video) energy.AddEnergyReward(1);
    // Read after the loop, so that energy gained in it is not taken for a video's.
    const int before = energy.GetCurrentEnergy();
    Tap(game, {"Energy/Refill"});
    EXPECT_NE(watchLooks(), ready);
    Shot("map-refill-no-video");
    // The dimmed button still takes the tap and answers with the reason.
    Tap(game, {"Panel/Watch"});
    EXPECT_TRUE(IsTextShown("No more videos"));
    // As long as the video takes in the test above, so a reward given late would be noticed.
    game.Seconds(5);
    EXPECT_EQ(energy.GetCurrentEnergy(), before);
}

} // namespace
} // namespace mt::test
