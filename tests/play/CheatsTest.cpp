/*
 * Drives the developer's cheat panel through its buttons and checks the game rules behind them,
 * such as player stats, purse, inventory, mail, quests, offers, islands and the tutorial. A test
 * starts a Game with the developer flag, opens the panel with F1, chooses a row's subject with
 * Pick where one is needed, taps a button and reads the module directly. The panel belongs to the
 * running scene's interface, so it is opened again after a change of scene. The last suite checks
 * the layout in four languages and three window shapes.
 */
#include "app/developer/CheatsManager.h"
#include "engine/platform/Screen.h"
#include "rules/design/Definitions.h"
#include "rules/design/ShopRecords.h"
#include "rules/design/WorldRecords.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/economy/SpecialOfferModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/TutorialModule.h"
#include "rules/quests/QuestModule.h"
#include "rules/world/RandomIslandsGeneratorModule.h"
#include "services/SceneNames.h"
#include "support/Game.h"

namespace mt::test {
namespace {

// Chooses an entry in a row's drop-down list. The option is looked up by its node name, which is
// the id, and a missing one throws with the row and id, so a renamed definition is easy to trace.
void Pick(Game& game, const std::string& row, const std::string& id) {
    game.Tap(row + "/Picker");
    const Ref<Node> option = FindControl("Scroll/View/Content/" + id);
    if (!option) throw Error("{} does not offer {}", row, id);
    // Long lists scroll, so the option is brought into view first; a tap needs it on screen.
    option->GetInParents<ScrollView>()->Reveal(option->Require<Rect>());
    game.Tap(option);
}

TEST(Cheats, APlayerHasNoPanel) {
    Game game;
    game.Press(Key::F1);
    // Inactive nodes are included, so a panel that exists but is merely hidden would fail too.
    EXPECT_FALSE(Scene::Find<CheatsManager>(Inactive::Include));
}

TEST(Cheats, ButtonsChangeTheirNumbers) {
    Game game({.developer = true});
    game.Press(Key::F1);
    EXPECT_TRUE(IsTextShown("Sunday, 10 March 2024 12:00:"));
    Shot("cheats");

    // Taps each button in turn and compares the reading before and after. The tolerance of 0.5
    // demands an exact change from whole numbers, while stats with fractions may drift a little
    // during the tap. Changes accumulate: -10 and then 10 brings a stat back to about where it
    // began.
    const auto check = [&](auto read, std::initializer_list<std::pair<const char*, int>> changes) {
        for (const auto& [button, change] : changes) {
            const auto before = read();
            game.Tap(button);
            EXPECT_NEAR(static_cast<double>(read() - before), change, 0.5) << button;
        }
    };
    const auto& stats = Rules<PlayerStatsModule>();
    const auto coins = [] { return Rules<MoneyModule>().GetMoneyAmount(); };
    const auto marks = [] { return Rules<BlackMarkModule>().GetMarksAmount(); };
    check([&] { return stats.GetHealth(); }, {{"Body/Hurt", -10}, {"Body/Heal", 10}});
    check([&] { return stats.GetHunger(); }, {{"Body/Starve", -10}, {"Body/Feed", 10}});
    check([&] { return stats.GetThirst(); }, {{"Body/Parch", -10}, {"Body/Water", 10}});
    check([] { return Rules<EnergyModule>().GetCurrentEnergy(); }, {{"Progress/Tire", -10}, {"Progress/Rest", 10}});
    check([] { return Rules<ExperienceModule>().GetXP(); }, {{"Progress/Exp", 100}});
    check([] { return Rules<ExperienceModule>().GetLvl(); }, {{"Progress/Level", 1}});
    check(coins, {{"Purse/Earn", 1}, {"Purse/Spend", -1}});
    check(marks, {{"Purse/Mark", 1}, {"Purse/Unmark", -1}});
    game.Tap("Purse/Clear");
    EXPECT_EQ(coins() + marks(), 0);

    // The choice stays with the row, so the three buttons all add res_stone, 31 in total.
    Pick(game, "Item", "res_stone");
    check([] { return Rules<PlayerInventoryModule>().Count("res_stone"); },
          {{"Item/One", 1}, {"Item/Ten", 10}, {"Item/Twenty", 20}});
    game.Tap("Item/Picker");
    Shot("cheats_list");
}

TEST(Cheats, APickerOpensAtItsChoice) {
    Game game({.developer = true});
    game.Press(Key::F1);
    game.Tap("Item/Picker");
    const Ref<Node> content = FindControl("Scroll/View/Content");
    // The name is copied into a string, so it stays valid after Escape closes the list.
    const std::string last = content->Child(content->ChildCount() - 1).Name();
    game.Press(Key::Escape);
    Pick(game, "Item", last);
    game.Tap("Item/Picker");
    game.Frames(2);
    // Tapped without Reveal on purpose: the last entry can be hit only if the list has opened
    // already scrolled to the current choice.
    game.Tap("Scroll/View/Content/" + last);
    EXPECT_EQ(FindControl("Item/Picker/Label")->Require<Label>().Text(), last);
}

TEST(Cheats, TheMailboxTakesOnlyPositiveWholeCounts) {
    Game game({.developer = true});
    game.Press(Key::F1);
    const auto send = [&](const std::string& count) {
        game.Tap("Item/Count");
        // Three backspaces clear what the previous round typed. That is enough because the longest
        // count here, "2.5", has three characters; a longer one would need more.
        game.Type("\b\b\b" + count);
        game.Tap("Item/Mail");
    };
    // A reference to the module's own list, so its size and last entry follow each send without
    // being fetched again.
    const auto& mail = Rules<MailStorageModule>().GetAllItems();
    const size_t before = mail.size();
    Pick(game, "Item", "res_stone");
    for (const char* count : {"", "-3", "0", "2.5", "x"}) {
        send(count);
        ASSERT_EQ(mail.size(), before) << count;
    }
    send("3");
    // A count of 3 makes one mail entry holding three items, not three entries.
    ASSERT_EQ(mail.size(), before + 1);
    EXPECT_EQ(mail.back()->Count, 3);
    EXPECT_EQ(mail.back()->lifeTime, MailStorageModule::ThirtyDays);

    Pick(game, "Item", "lootbox_sailor");
    send("2");
    EXPECT_TRUE(mail.back()->IsLootBox);
    EXPECT_EQ(mail.back()->lifeTime, MailStorageModule::Forever);
}

TEST(Cheats, QuestsOffersIslandsAndScenesObey) {
    Game game({.developer = true});
    game.Press(Key::F1);
    auto& quests = Rules<QuestModule>();
    quests.TakeQuest(*quests.GetQuestByID("quest_stone"));
    // Quest/Complete acts on the tracked quest, so quest_stone must be taken and tracked before
    // the tap; nothing is picked for it.
    quests.SetQuestState(QuestParameterType::IsTracked, "quest_stone", true);
    game.Tap("Quest/Complete");
    EXPECT_TRUE(quests.CheckQuestCompleted(*quests.GetQuestByID("quest_stone")));
    Pick(game, "Quest", "quest_water");
    game.Tap("Quest/Unlock");
    // Unlocking quest_water is judged by what it brings about: quest_supper counts as rewarded and
    // the player is at the highest level.
    EXPECT_TRUE(quests.GetQuestState(QuestParameterType::IsRewardTaken, "quest_supper"));
    EXPECT_TRUE(Rules<ExperienceModule>().IsMaxLvl());

    const std::string& offer = Definitions::GetAll<SpecialOfferConfig>().back().Id;
    Pick(game, "Offer", offer);
    game.Tap("Offer/Start");
    EXPECT_TRUE(Rules<SpecialOfferModule>().IsOfferActive(offer));
    game.Tap("Offer/Stop");
    EXPECT_FALSE(Rules<SpecialOfferModule>().IsOfferActive(offer));

    game.Tap("Scene/Load");
    game.WaitUntil([] { return Scene::ActiveName() == SceneNames::WorldMap; });
    // The panel must survive the change of scene without a second one being made.
    EXPECT_EQ(Scene::FindAll<CheatsManager>().size(), 1u);

    // The world map has now registered the timed islands.
    game.WaitForArrival();
    game.Press(Key::F1);
    const std::string& island = Definitions::GetAll<RandomIslandConfig>().front().IslandName;
    Pick(game, "Island", island);
    game.Tap("Island/Start");
    EXPECT_TRUE(Rules<RandomIslandsGeneratorModule>().GetIslandActive(island));
    game.Tap("Island/Stop");
    EXPECT_FALSE(Rules<RandomIslandsGeneratorModule>().GetIslandActive(island));
}

TEST(Cheats, TheTutorialIsSkippedAndTheSaveDeleted) {
    // The save starts at an early tutorial step, so that Skip has something to complete.
    Game game({.prepare = [](SharedLogicCore& save) { save.Get<TutorialModule>().SetStep(TutorialStep::EyeControl); },
               .developer = true});
    ASSERT_FALSE(Rules<TutorialModule>().IsTutorialCompleted());
    game.Press(Key::F1);
    game.Tap("Progress/Skip");
    EXPECT_TRUE(Rules<TutorialModule>().IsTutorialCompleted());

    game.Tap("Progress/Delete");
    game.Tap("Yes");
    // The restart proves the deletion: had the save been kept, the skipped tutorial would load as
    // completed.
    game.Restart();
    EXPECT_FALSE(Rules<TutorialModule>().IsTutorialCompleted());
}

class CheatsLook : public testing::TestWithParam<LanguageType> {};

TEST_P(CheatsLook, FitsEveryWindowShape) {
    Game game({.developer = true, .language = GetParam()});
    game.Press(Key::F1);
    for (const auto& [shape, size] : {std::pair("", IVec2(1280, 720)), {"_4x3", {960, 720}}, {"_21x9", {1680, 720}}}) {
        Screen::SetSize(size);
        // One frame lets the interface lay itself out at the new size before the shot and the
        // search for clipped labels.
        game.Frames(1);
        Shot(fmt::format("cheats_{}{}", NameOf(GetParam()), shape));
        EXPECT_THAT(ClippedLabels(), testing::IsEmpty()) << shape;
    }
}

INSTANTIATE_TEST_SUITE_P(Cheats, CheatsLook,
                         testing::Values(LanguageType::en, LanguageType::es, LanguageType::pt, LanguageType::ru));

} // namespace
} // namespace mt::test
