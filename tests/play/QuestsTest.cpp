#include "actors/stats/SharedLogicPlayerStats.h"
#include "play/ItemScreens.h"
#include "rules/design/Definitions.h"
#include "rules/economy/DailyRewardsModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/quests/QuestModule.h"
#include "ui/dialogs/Dialog.h"

namespace mt::test {
namespace {

using enum QuestParameterType;
using Logbook = InBothLanguages;
INSTANTIATE_TEST_SUITE_P(Played, Logbook, testing::Values(LanguageType::en, LanguageType::ru));

constexpr std::string_view FirstQuest = "home_island_start_quest";

bool Tracks(std::string_view id) {
    const Quest* quest = Rules<QuestModule>().GetTrackedQuest();
    return quest && quest->QuestId == id;
}

/// With the quest that the tutorial hands over.
Game::Options OnTheFirstQuest(LanguageType language = LanguageType::en) {
    return {.prepare =
                [](SharedLogicCore& save) {
                    save.Get<QuestModule>().TakeQuest(*save.Get<QuestModule>().GetQuestByID(FirstQuest));
                    save.Get<PlayerInventoryModule>().Add("res_stone", 3);
                },
            .language = language};
}

void FinishFirstQuest() {
    for (const QuestConditionObj& goal : Rules<QuestModule>().GetQuestByID(FirstQuest)->QuestConditions)
        Rules<StatisticModule>().StoreStatitic(goal.Type, goal.ItemIds.front(), goal.Counter);
}

/// Lets the first quest ask for five logs from anywhere, and pay by itself.
void MakeFirstQuestAutomatic() {
    auto& design = const_cast<QuestConfig&>(Definitions::Require<QuestConfig>(FirstQuest));
    design.AutoReward = true;
    for (const QuestConditionsConfig& each : Definitions::GetAll<QuestConditionsConfig>()) {
        if (each.QuestId != FirstQuest) continue;
        auto& goal = const_cast<QuestConditionsConfig&>(each);
        goal.ActionType = ActionType::Get;
        goal.ItemIds = {"res_wood"};
        goal.Counter = 5;
    }
}

TEST_P(Logbook, ShowsAQuestAndPaysForIt) {
    Game game(OnTheFirstQuest(GetParam()));
    game.WaitUntil([] { return Tracks(FirstQuest); }, 3);
    Rules<StatisticModule>().StoreStatitic(ActionType::Harvest, "res_grass", 6);
    game.Seconds(1);
    EXPECT_TRUE(IsTextShown("6/15"));
    CheckScreen("quest-panel", GetParam());
    game.Press(Key::J);
    game.Frames(2);
    CheckScreen("quests", GetParam());
    game.Press(Key::Escape);

    const auto coins = Rules<MoneyModule>().GetMoneyAmount();
    FinishFirstQuest();
    game.Press(Key::J);
    game.Tap("Collect");
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), coins + 5);
    EXPECT_TRUE(Tracks("quest_stone"));
    EXPECT_TRUE(FindControl("Content/quest_stone")) << "the list is made anew";
}

TEST(TrackedQuest, OneThatPaysByItselfIsFinishedInTheMiddleOfADrag) {
    MakeFirstQuestAutomatic();
    Game game(OnTheFirstQuest());
    game.WaitUntil([] { return Tracks(FirstQuest); }, 3);
    const auto coins = Rules<MoneyModule>().GetMoneyAmount();
    const auto& chest = PlaceChest({{"res_wood", 5}});
    OpenByUsing(game, chest);
    game.Drag("Other/List/View/Content/Cell0", "Pockets/Cell0");

    game.WaitUntil([] { return Tracks("quest_stone"); }, 4);
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), coins + 5);
    EXPECT_EQ(Carried("res_wood"), 5);
    EXPECT_EQ(Rules<StoragesModule>().Count(chest.Id, "res_stone"), 3);
}

TEST(TrackedQuest, ItsLastWordsAreSpokenAndWaitOutDanger) {
    Game game(OnTheFirstQuest());
    game.WaitUntil([] { return Tracks(FirstQuest); }, 3);
    FinishFirstQuest();
    game.Seconds(1);
    game.Tap("HudPanel/Panel");
    const auto spoken = [] { return IsTextShown(Localize("home_island_start_quest_end_1")); };
    game.WaitUntil(spoken, 3);

    const auto player = std::exchange(*SharedLogicPlayerStats::PlayerStats, {});
    for (int frame = 0; frame < 3; ++frame) {
        game.Frames(1);
        EXPECT_FALSE(spoken());
    }
    *SharedLogicPlayerStats::PlayerStats = player;
    game.Seconds(2);
    EXPECT_TRUE(spoken());
    EXPECT_EQ((*Dialog::Instance)->GetText().color.a * (*Dialog::Instance)->GetText().GetRect().alpha, 1);
    Shot("mentor");
}

TEST_P(Logbook, TheNextGiftOpensAfterMidnight) {
    Game game({.language = GetParam()});
    game.Press(Key::J);
    game.Tap("DailyTab");
    game.Tap("Day1");
    game.Tap("Claim");
    EXPECT_FALSE(Rules<MailStorageModule>().GetAllItems().empty());
    game.Tap("Day2");
    EXPECT_FALSE(FindControl("Claim"));
    CheckScreen("daily", GetParam());

    game.Restart(12 * 3600);
    game.Press(Key::J);
    game.Tap("DailyTab");
    game.Tap("Day2");
    game.Tap("Claim");
    EXPECT_TRUE(Rules<DailyRewardsModule>().IsRewardGetted(2));
}

} // namespace

} // namespace mt::test
