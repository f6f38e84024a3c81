/*
 * Plays the item screens from end to end: chests, inventory, crafting, workshops, rewards and the
 * trader. Things to use are placed ahead of the player and tied by an id to a storage or workshop
 * in the rules. The tests then act through the controls and read the rules back, so screen and
 * rules are checked against each other. Some change the rules while a screen is open or a job is
 * running, to see that neither relies on what it saw earlier. Pictures are taken on the way, in
 * both languages for the parameterized tests.
 */
#include "actors/weapons/AbstractTool.h"
#include "app/SceneLoader.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "play/ItemScreens.h"
#include "rules/crafting/BrokenFabriquesModule.h"
#include "rules/crafting/CraftModule.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/design/Definitions.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/economy/TradeIslandModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/SkillpointsModule.h"
#include "screens/rewards/RewardWindow.h"

namespace mt::test {
namespace {

using ItemScreens = InBothLanguages;
// The parameter is the language, so each TEST_P of this file runs twice, and its pictures carry
// the language in their names.
INSTANTIATE_TEST_SUITE_P(Played, ItemScreens, testing::Values(LanguageType::en, LanguageType::ru));

// Copies the stacks themselves and not the shared pointers, so the result keeps its values through
// a restart and can be compared with the new game's.
std::vector<GameItemsStack> Belongings() {
    std::vector<GameItemsStack> stacks;
    for (const int storage : {0, 1})
        for (const SharedStack& stack : Rules<StoragesModule>().GetAllElements(storage)) stacks.push_back(*stack);
    return stacks;
}

BoxInteraction& PlaceWorkshop(std::string_view id, FabriqueState state) {
    auto& workshop = PlaceAhead<BoxInteraction>();
    workshop.FurnitureType = FurnitureType::oven;
    // The returned id is what ties the object in the scene to its state in the rules. A screen
    // opened through the object finds the workshop by it.
    workshop.Id = Rules<FabriquesModule>().RegisterNew(id, state);
    return workshop;
}

/// Gives the player the goods of a contract, and drags each to its line.
// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, since the last delivery closes the contract.
void Deliver(Game& game, const TradeLines lines) {
    for (const auto& [hash, line] : lines) {
        const std::string& id = Definitions::Item(hash).Id;
        Rules<PlayerInventoryModule>().Add(id, line.Needed);
        // The goods may fill several cells and a drag takes only one of them, so this goes on
        // until nothing is carried.
        while (Carried(id) > 0) {
            const int before = Carried(id);
            game.Drag(Pocket(id), id);
            // Without this a refused drag would repeat for ever. It leaves only this function, so
            // the calling test still goes on.
            ASSERT_LT(Carried(id), before) << id;
        }
    }
}

TEST_P(ItemScreens, LootEquipSplitEatAndDelete) {
    Game game(WithPockets({{"bag_grass", 1}}, GetParam()));
    OpenByUsing(game, PlaceChest({{"res_wood", 9},
                                  {"weapon_cutlass_iron", 1},
                                  {"food_banana", 3},
                                  {"bag_leather", 1},
                                  {"armor_hat_copper", 1}}));
    game.Drag("Other/List/View/Content/Cell0", "Pockets/Cell7");
    EXPECT_EQ(Rules<PlayerInventoryModule>().GetAt(7)->Count, 9);
    CheckScreen("chest", GetParam());
    game.Tap("TakeAll");
    // A chest emptied by TakeAll closes its screen by itself.
    game.WaitUntil([] { return !FindControl("TakeAll"); }, 1);

    game.Press(Key::I);
    game.Seconds(0.4f);
    // A weapon does not fit the head, so it must still be in the pockets before it goes to its own
    // slot.
    game.Drag(Pocket("weapon_cutlass_iron"), "Helm");
    EXPECT_EQ(Carried("weapon_cutlass_iron"), 1);
    game.Drag(Pocket("weapon_cutlass_iron"), "Weapon");
    // The grass bag ends before Cell5. Putting on the leather one over it brings at least ten
    // cells.
    EXPECT_FALSE(FindControl("Bag/Cell5"));
    DoubleTap(game, Pocket("bag_leather"));
    EXPECT_TRUE(FindControl("Bag/Cell9"));
    DoubleTap(game, Pocket("armor_hat_copper"));

    game.Tap("Pockets/Cell7");
    // Splits 9 wood so that 5 stay here and 4 go to another cell. Deleting this cell further down
    // therefore leaves 4.
    game.Tap("Separate");
    EXPECT_EQ(Rules<PlayerInventoryModule>().GetAt(7)->Count, 5);
    game.Hold(Pocket("food_banana"), 0.1f);
    game.Tap("Use");
    game.Tap("Use");
    EXPECT_EQ(Carried("food_banana"), 1);
    CheckScreen("inventory", GetParam());
    game.Tap("Pockets/Cell7");
    game.Tap("Buttons/Delete");
    game.Tap("Yes");
    EXPECT_EQ(Carried("res_wood"), 4);
    game.Seconds(0.6f);
    game.Press(Key::Escape);
    EXPECT_EQ(FindPlayer()->GetInChildren<AbstractTool>()->Owner().Name(), "weapon_cutlass_iron");

    // Taken after all the changes, so the restart has to bring back each stack in its cell.
    const auto layout = Belongings();
    game.Restart();
    EXPECT_TRUE(Belongings() == layout);
}

TEST(ChestScreen, WhatDoesNotFitStaysAndThePlayerIsTold) {
    Game game(WithPockets({{"res_stone", 3}}));
    // The only slot is taken by the cutlass, so the stone has nowhere to go and must stay in the
    // pockets.
    const BoxInteraction& chest = PlaceChest({{"weapon_cutlass_iron", 1}}, 1);
    OpenByUsing(game, chest);
    DoubleTap(game, Pocket("res_stone"));
    EXPECT_EQ(Carried("res_stone"), 3);
    EXPECT_TRUE(IsTextShown(Localize("storage_is_full")));
    Shot("chest-full");
}

TEST_P(ItemScreens, LearnAndCraftAcrossAChangeOfScene) {
    Game game(WithPockets({{"res_grass", 7}}, GetParam()));
    // Adds just the experience that is lacking for the next level, since learning a recipe costs
    // points.
    Rules<ExperienceModule>().AddExp(Rules<ExperienceModule>().ExpToNextLvl());
    game.Press(Key::K);
    game.Tap("res_cloth");
    CheckScreen("craft-learn", GetParam());
    game.Tap("Learn");
    EXPECT_TRUE(Rules<CraftModule>().IsRecipeOpened("res_cloth"));
    game.Tap("Make");
    game.Frames(10);
    CheckScreen("craft", GetParam());
    game.Press(Key::Escape);
    // The job was started on a screen that is now closed and in a scene that is being left, yet it
    // has to finish. Cloth takes 5 of the 7 grass, which leaves 2.
    SceneLoader::Load("HomeLocation");
    game.WaitUntil([] { return Carried("res_cloth") == 1; }, 10);
    EXPECT_EQ(Carried("res_grass"), 2);
}

TEST(CraftScreen, AJobThatLostAnIngredientTakesNothingAndBlocksNothing) {
    Game game(WithPockets({{"res_wood", 2}, {"res_stone", 2}, {"res_grass", 3}}));
    game.Press(Key::K);
    // No recipe was tapped, so this makes the one shown at first, the stone axe.
    game.Tap("Make");
    // Ingredients are taken only when the job ends. With the stone gone by then it fails with a
    // notice, and the wood is still there.
    Rules<PlayerInventoryModule>().Remove("res_stone", 2);
    game.WaitUntil([] { return IsTextShown(Localize("not_enough_resources")); }, 4);
    EXPECT_EQ(Carried("res_wood"), 2);

    // Again, with the screen closed.
    Rules<PlayerInventoryModule>().Add("res_stone", 2);
    game.Tap("Make");
    game.Press(Key::Escape);
    game.Press(Key::I);
    game.Seconds(0.4f);
    game.Tap(Pocket("res_stone"));
    game.Tap("Buttons/Delete");
    game.Tap("Yes");
    // Longer than the job takes, so it has met its end without the stone while the craft screen
    // was closed.
    game.Seconds(3);
    game.Press(Key::Escape);
    EXPECT_EQ(Carried("res_wood"), 2);
    EXPECT_EQ(Carried("tool_axe_stone"), 0);

    // A failed job that still counted as running would keep this one from starting.
    game.Press(Key::K);
    game.Tap("res_rope");
    game.Tap("Make");
    game.WaitUntil([] { return Carried("res_rope") == 1; }, 3);
}

TEST(CraftScreen, MakeIsGreyWhileTheProductWouldFindNoRoom) {
    // Nine tools and a stack of grass that the rope leaves half: every pocket stays taken.
    Game game(WithPockets({{"tool_axe_stone", 9}, {"res_grass", 6}}));
    game.Press(Key::K);
    game.Tap("res_rope");
    // The button has no other sign of its state than its picture, so the colour is read from the
    // sprite's path.
    const auto look = [] { return FindControl("Make")->Require<Image>().sprite->Path(); };
    EXPECT_THAT(look(), testing::HasSubstr("grey"));
    // The grey button still takes the tap, and answers with the reason instead of starting a job.
    game.Tap("Make");
    EXPECT_TRUE(IsTextShown(Localize("inventory_is_full")));
    EXPECT_FALSE(Rules<CraftModule>().GetState().ActiveProcess);
    // Frees one pocket, and the open screen has to notice this by itself within two frames.
    Rules<PlayerInventoryModule>().Remove("tool_axe_stone", 1);
    game.Frames(2);
    EXPECT_THAT(look(), testing::HasSubstr("green"));
}

TEST(CraftScreen, AJobOutlastsARestartAndAResetGivesThePointsBack) {
    Game game(WithPockets({{"res_grass", 3}}));
    game.Press(Key::K);
    game.Tap("res_rope");
    game.Tap("Make");
    // The job runs out while the game is closed, and the rope must be in the pockets after the
    // start.
    game.Restart(60);
    Rules<ExperienceModule>().AddExp(Rules<ExperienceModule>().ExpToNextLvl());
    game.Press(Key::K);
    EXPECT_EQ(Carried("res_rope"), 1);

    // Both are read after the new level, so what it brought is already in them and only learning
    // and resetting can change them.
    const auto coins = Rules<MoneyModule>().GetMoneyAmount();
    const auto points = Rules<SkillpointsModule>().GetPoints();
    game.Tap("Reset");
    EXPECT_FALSE(FindControl("Yes")) << "nothing is learnt yet";
    game.Tap("furniture_rain_catcher");
    game.Tap("Learn");
    EXPECT_LT(Rules<SkillpointsModule>().GetPoints(), points);
    game.Tap("Reset");
    game.Tap("Yes");
    // A reset returns the points in full but costs 5 coins.
    EXPECT_EQ(Rules<SkillpointsModule>().GetPoints(), points);
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), coins - 5);
    EXPECT_TRUE(FindControl("Learn"));
}

TEST_P(ItemScreens, RepairAWorkshopAndRunIt) {
    Game game(WithPockets({}, GetParam()));
    const auto& smelter = PlaceWorkshop("furniture_smelter", FabriqueState::Broken);
    OpenByUsing(game, smelter);
    CheckScreen("repair", GetParam());
    // Pressed with nothing delivered yet. The trade must still be open afterwards, since its lines
    // are read next.
    game.Tap("Complete");
    Deliver(game, *Rules<ItemsTradeModule>().GetInfo(Rules<BrokenFabriquesModule>().GetTradeIdByFabrique(smelter.Id)));
    game.Tap("Complete");

    Rules<PlayerInventoryModule>().Add("res_ore_copper", 6);
    Rules<PlayerInventoryModule>().Add("res_wood", 6);
    // Makes sure that there is a coin to pay for the SpeedUp further down.
    Rules<MoneyModule>().AddMoney(1);
    const auto coins = Rules<MoneyModule>().GetMoneyAmount();
    OpenByUsing(game, smelter);
    DoubleTap(game, Pocket("res_ore_copper"));
    game.Drag(Pocket("res_wood"), "Fuel");
    // The smelter has to go on working while the player is away from the game.
    game.LeaveFor(35);
    game.Frames(2);
    CheckScreen("workshop", GetParam());
    game.Tap("SpeedUp");
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), coins - 1);
    // An ingot is nothing to smelt, so this drag must be refused and leave the output whole for
    // the next one.
    game.Drag("Output", "Input");
    game.Drag("Output", "Pockets/Cell9");
    EXPECT_EQ(Carried("res_ingot_copper"), 2);

    game.Tap("Recipes");
    CheckScreen("recipes", GetParam());
    // Escape closes only the recipes, and the workshop's screen below them is on top again.
    game.Press(Key::Escape);
    EXPECT_TRUE(SimpleUI::IsLastActiveSibling<InventoryView>());
}

TEST(WorkshopScreen, ForgetsARemovedWorkshopAndADragWhoseSlotEmpties) {
    Game game(WithPockets({{"food_egg", 1}}));
    auto& fire = PlaceWorkshop("furniture_campfire", FabriqueState::Normal);
    OpenByUsing(game, fire);
    game.Press(Key::Escape);
    // The new workshop is registered before the old one is removed, so their ids cannot be the
    // same. exchange puts the new id into the object and hands the old one to UnRegisterFabrique.
    // A screen that remembered the first workshop would now show one that no longer exists.
    Rules<FabriquesModule>().UnRegisterFabrique(
        std::exchange(fire.Id, Rules<FabriquesModule>().RegisterNew("furniture_campfire", FabriqueState::Normal)));
    OpenByUsing(game, fire);

    // The fire takes the last log while it is being carried off.
    const int storage = Rules<FabriquesModule>().GetConcreteFabriqueinfo(fire.Id).InventoryId;
    Rules<StoragesModule>().GetById(storage).SetAt(FabriqueSlots::Fuel, "res_wood", 1, 0, 0);
    game.Seconds(0.4f);
    const int views = SimpleUI::GetCanvas().Owner().ChildCount();
    int viewsWhileCarrying = 0;
    const Tracked timer;
    // The drag below lasts one second and returns only at its end, so this runs halfway through
    // it. The egg goes into the input, which lights the fire and burns the log being carried, and
    // the added stone makes the pockets redraw.
    CallLater(&timer, 0.5f, [&] {
        viewsWhileCarrying = SimpleUI::GetCanvas().Owner().ChildCount();
        Rules<StoragesModule>().Swap(0, storage, 0, FabriqueSlots::Input);
        Rules<PlayerInventoryModule>().Add("res_stone", 1);
    });
    game.Drag("Fuel", "Input", 1);
    EXPECT_EQ(viewsWhileCarrying, views + 1) << "redraws end no drag";
    EXPECT_EQ(SimpleUI::GetCanvas().Owner().ChildCount(), views);
    // The log was burnt and must not come back when the finger lets go of it.
    EXPECT_TRUE(Rules<StoragesModule>().GetAt(storage, FabriqueSlots::Fuel)->IsEmpty());
}

TEST(WorkshopScreen, FinishesTheCycleShownForItsCoinAndTheNextWhenTheClockHasEndedIt) {
    Game game(WithPockets({{"food_egg", 3}, {"res_wood", 10}}));
    auto& fire = PlaceWorkshop("furniture_campfire", FabriqueState::Normal);
    OpenByUsing(game, fire);
    game.Drag(Pocket("res_wood"), "Fuel");
    game.Drag(Pocket("food_egg"), "Input");
    const int storage = Rules<FabriquesModule>().GetConcreteFabriqueinfo(fire.Id).InventoryId;
    const auto fried = [&] { return Rules<StoragesModule>().GetAt(storage, FabriqueSlots::Output)->Count; };
    const int64_t coins = Rules<MoneyModule>().GetMoneyAmount();
    game.Tap("SpeedUp");
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), coins - 1);
    EXPECT_EQ(fried(), 1);
    // The purchase must also be written to the analytics file, with one egg at the price of one
    // coin.
    EXPECT_THAT(AsText(Files::Read(DataFolder::Path() / "analytics.jsonl").value()),
                testing::HasSubstr(R"("RecipeSpeedUp","type":"fry_egg","amount":1,"price":1)"));

    // Let go only once the clock has fried the egg that the button was for: the next is finished, and paid for.
    game.Send(InputEvents::FingerDown{0, game.Aim("SpeedUp")});
    Clock::Advance(11'000);
    game.Send(InputEvents::FingerUp{0});
    game.Frames(2);
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), coins - 2);
    // Of the three eggs the first was paid for, the second fried by the clock and the third paid
    // for on release: 3 done for 2 coins.
    EXPECT_EQ(fried(), 3);
    EXPECT_TRUE(Rules<StoragesModule>().GetAt(storage, FabriqueSlots::Input)->IsEmpty());
}

TEST(WorkshopScreen, AFactoryWorksWithoutFuel) {
    Game game(WithPockets({{"res_wood", 6}}));
    OpenByUsing(game, PlaceWorkshop("furniture_sawmill", FabriqueState::Normal));
    EXPECT_FALSE(FindControl("Fuel"));
    game.Drag(Pocket("res_wood"), "Input");
    game.Seconds(2);
    CheckScreen("factory", LanguageType::en);
    // Time away must turn wood into planks here too, although this workshop has no fuel to burn.
    game.LeaveFor(3600);
    DoubleTap(game, "Output");
    EXPECT_GT(Carried("res_plank"), 0);
}

TEST(RewardScreen, FiveItemsFitAndMoreScroll) {
    Game game;
    ItemCounts items{{"res_wood", 1}, {"res_stone", 20}, {"res_rope", 3},
                     {"res_bone", 4}, {"res_hide", 5},   {"res_plank", 6}};
    // The first round shows six items and needs the scroll track. The plank is then erased, so the
    // second shows five and must do without it.
    for (const bool scrolls : {true, false}) {
        SimpleUI::GetOrCreate<RewardWindow>().ShowReward("", "", Sprite::Load("Tutorial/chest"), items);
        game.Frames(2);
        Shot(fmt::format("reward-{}", items.size()));
        EXPECT_EQ(FindControl("Items/Track") != nullptr, scrolls);
        game.Press(Key::Escape);
        items.erase("res_plank");
    }
}

TEST_P(ItemScreens, FillTheTradersOrder) {
    Game game(WithPockets({}, GetParam()));
    Rules<ExperienceModule>().AddExp(Rules<ExperienceModule>().XpForLevel(6));
    // The order has to exist before the trader is used, as his screen shows its lines.
    Rules<TradeIslandModule>().CreateNew();
    const size_t mail = Rules<MailStorageModule>().GetAllItems().size();
    OpenByUsing(game, PlaceAhead<TraderInteraction>());
    // Pressed before the order is filled, it does nothing.
    const Image& button = FindControl("GetReward")->Require<Image>();
    const SpritePtr grey = button.sprite;
    // The grey button can be pressed all the same, so it is the order that must refuse: it stays
    // active, no mail comes and no reward window opens.
    EXPECT_TRUE(button.Owner().Require<Button>().IsInteractable());
    Shot("trader-unfilled");
    game.Tap("GetReward");
    EXPECT_TRUE(Rules<TradeIslandModule>().IsActive());
    EXPECT_EQ(Rules<MailStorageModule>().GetAllItems().size(), mail);
    EXPECT_FALSE(FindControl("Ok"));
    Deliver(game, *Rules<TradeIslandModule>().GetInfo());
    EXPECT_NE(button.sprite, grey);
    CheckScreen("trader", GetParam());
    game.Tap("GetReward");
    CheckScreen("reward", GetParam());
    // The reward goes to the mail and not into the pockets, so it needs no free room there.
    EXPECT_GT(Rules<MailStorageModule>().GetAllItems().size(), mail);
    // Closes the reward window and the trader's screen behind it, which is why the pockets are
    // gone too.
    game.Tap("Ok");
    EXPECT_FALSE(FindControl("Pockets"));
}

} // namespace

} // namespace mt::test
