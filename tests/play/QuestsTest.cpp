/*
 * Plays quests and daily gifts through simulated keys, taps and drags, then checks both the rule
 * modules and what is on the screen. A test builds its Game first, in several cases with a prepare
 * step that edits the save, and then lets game time pass with Frames, Seconds or WaitUntil,
 * because tracking and spoken lines may follow some frames after their cause. Progress is written
 * straight into the rule modules instead of being played out, while collecting, claiming and
 * closing windows go through the interface.
 */
#include "actors/creatures/AbstractMob.h"
#include "engine/render/DrawList.h"
#include "hud/HUDView.h"
#include "hud/quests/QuestManagerUI.h"
#include "hud/quests/QuestRows.h"
#include "kit/dialogs/Dialog.h"
#include "play/ItemScreens.h"
#include "rules/design/Definitions.h"
#include "rules/economy/DailyRewardsModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/quests/QuestModule.h"

namespace mt::test {
namespace {

using Logbook = InBothLanguages;
// Every TEST_P of Logbook runs twice, once in English and once in Russian, so text it taps or
// looks for must be found in both.
INSTANTIATE_TEST_SUITE_P(Played, Logbook, testing::Values(LanguageType::en, LanguageType::ru));

constexpr std::string_view FirstQuest = "home_island_start_quest";

// Answers as a human, aggressive mob that can be damaged, with fixed values, so that a test can
// put a danger before the player and take it away at will.
struct Hunter : AbstractMob {
    bool IsHuman() const override { return true; }
    bool IsAgressive() const override { return true; }
    bool CanBeDamaged() const override { return true; }
    Node& GetRangedAimPoint() const override { return Owner(); }
    std::string GetMobID() const override { return "Undefined"; }
    float GetHealth() const override { return 1; }
};

// False also when no quest is tracked at all, so it can be polled from the first frame.
bool Tracks(std::string_view id) {
    const Quest* quest = Rules<QuestModule>().GetTrackedQuest();
    return quest && quest->QuestId == id;
}

/// With the quest that the tutorial hands over.
Game::Options OnTheFirstQuest(LanguageType language = LanguageType::en) {
    return {.prepare =
                [](SharedLogicCore& save) {
                    save.Get<QuestModule>().TakeQuest(*save.Get<QuestModule>().GetQuestByID(FirstQuest));
                },
            .language = language};
}

// Records the full Counter of each goal, whatever was recorded before, and under the first of its
// ItemIds, so a goal must name at least one item. This meets the goals but does not collect the
// reward.
void FinishFirstQuest() {
    for (const QuestConditionObj& goal : Rules<QuestModule>().GetQuestByID(FirstQuest)->QuestConditions)
        Rules<StatisticModule>().StoreStatitic(goal.Type, goal.ItemIds.front(), goal.Counter);
}

TEST_P(Logbook, ShowsAQuestAndPaysForIt) {
    Game game(OnTheFirstQuest(GetParam()));
    game.WaitUntil([] { return Tracks(FirstQuest); }, 3);
    // Six of the fifteen that the goal asks for, so the panel must read 6/15.
    Rules<StatisticModule>().StoreStatitic(ActionType::Harvest, "res_grass", 6);
    game.Seconds(1);
    EXPECT_TRUE(IsTextShown("6/15"));
    CheckScreen("quest-panel", GetParam());
    game.Press(Key::J);
    game.Frames(2);
    CheckScreen("quests", GetParam());
    game.Press(Key::Escape);

    // Read before collecting, so that the reward is checked as a difference and not against a
    // fixed balance.
    const auto coins = Rules<MoneyModule>().GetMoneyAmount();
    FinishFirstQuest();
    game.Press(Key::J);
    game.Tap("Collect");
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), coins + 5);
    EXPECT_TRUE(Tracks("quest_stone"));
    EXPECT_TRUE(FindControl("Content/quest_stone")) << "the list is made anew";
}

TEST(TrackedQuest, OneThatPaysByItselfIsFinishedInTheMiddleOfADrag) {
    Game game({.prepare = [](SharedLogicCore& save) {
        save.Get<ExperienceModule>().AddExp(save.Get<ExperienceModule>().XpForLevel(4));
        save.Get<QuestModule>().TakeQuest(*save.Get<QuestModule>().GetQuestByID("quest_boars"));
        save.Get<StatisticModule>().StoreStatitic(ActionType::Kill, "mob_boar", 2);
        save.Get<PlayerInventoryModule>().Add("res_stone", 3);
    }});
    game.WaitUntil([] { return Tracks("quest_boars"); }, 3);
    const auto coins = Rules<MoneyModule>().GetMoneyAmount();
    const auto& chest = PlaceChest({{"res_hide", 5}});
    OpenByUsing(game, chest);
    // The hides land on a pocket cell that is already taken, so the two stacks change places: the
    // checks below find 5 hides carried and 3 stones in the chest.
    game.Drag("Other/List/View/Content/Cell0", "Pockets/Cell0");

    // Nothing taps Collect here: the next quest becoming tracked is the sign that this one has
    // finished and paid.
    game.WaitUntil([] { return Tracks("quest_leather"); }, 4);
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), coins + 5);
    EXPECT_EQ(Carried("res_bone"), 2);
    EXPECT_EQ(Carried("res_hide"), 5);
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

    auto& hunter = PlaceAhead<Hunter>();
    // Checked frame by frame, so that a line flashing up for a single frame is caught too.
    for (int frame = 0; frame < 3; ++frame) {
        game.Frames(1);
        EXPECT_FALSE(spoken());
    }
    hunter.Owner().Destroy();
    game.Seconds(2);
    EXPECT_TRUE(spoken());
    // Both alphas must be full for the product to be 1; a text at 1 inside a rect still fading at
    // 0.5 gives 0.5 and fails.
    EXPECT_EQ(Dialog::Current()->GetText().color.a * Dialog::Current()->GetText().GetRect().alpha, 1);
    Shot("mentor");

    game.Send(InputEvents::FingerDown{0, game.Aim("Next")});
    // Taken while the finger is still down, because after the release Current may no longer give
    // this dialog.
    const Ref<Dialog> dialog = Dialog::Current();
    bool revived = false;
    const Tracked watcher;
    // Looks at every drawn frame and keeps a hit, since a dialog live for one frame could be gone
    // again by the final check. The watcher is declared after the locals captured here, so it is
    // destroyed before them.
    Frame::On(Stage::Drawing).Add(&watcher, [&] { revived |= dialog && dialog->IsLive(); });
    game.Send(InputEvents::FingerUp{0});
    game.Frames(2);
    EXPECT_FALSE(revived) << "once it is dismissed";
}

TEST(TrackedQuest, LinesThatFallDueWhileTheHudIsAwayWaitForIt) {
    Game game;
    // Hidden before the quest is taken, so that its first line falls due with no HUD on the
    // screen.
    SimpleUI::Hide<HUDView>();
    Rules<QuestModule>().TakeQuest(*Rules<QuestModule>().GetQuestByID("quest_stone"));
    game.Seconds(1);
    SimpleUI::Show<HUDView>();
    game.WaitUntil([] { return IsTextShown(Localize("quest_stone_start_1")); }, 3);
}

// By the keys alone: Enter hears the mentor out over the logbook, and Escape then closes it.
TEST(QuestWindow, LinesThatStartInItAreHeardOutAndItClosesByTheKeys) {
    Game game(OnTheFirstQuest());
    game.WaitUntil([] { return Tracks(FirstQuest); }, 3);
    FinishFirstQuest();
    game.Press(Key::J);
    game.Tap("Collect");
    const auto speaks = [] { return Dialog::Current() && Dialog::Current()->IsLive(); };
    game.WaitUntil(speaks, 3);
    EXPECT_TRUE(SimpleUI::IsLastActiveSibling<QuestManagerUI>());
    // Ten presses at most: if the mentor still speaks after them, the test stops instead of
    // looping forever.
    for (int lines = 0; speaks(); ++lines) {
        ASSERT_LT(lines, 10) << "the lines do not take Enter";
        game.Press(Key::Enter);
        game.Seconds(0.2f);
    }
    EXPECT_TRUE(SimpleUI::IsLastActiveSibling<QuestManagerUI>()) << "Enter is the mentor's, not the logbook's";
    game.Press(Key::Escape);
    EXPECT_TRUE(SimpleUI::IsLastActiveSibling<HUDView>());
}

TEST(QuestWindow, OneThatWasEmptyFillsAtItsNextOpening) {
    Game game;
    game.Press(Key::J);
    EXPECT_TRUE(IsTextShown(Localize("no_quests_key")));
    EXPECT_FALSE(FindControl("Track") || FindControl("Collect"));
    game.Press(Key::Escape);

    Rules<QuestModule>().TakeQuest(*Rules<QuestModule>().GetQuestByID("quest_stone"));
    game.Frames(2);
    // Dismisses the line that taking the quest brought up, before the logbook is opened.
    game.Tap("Next");
    game.WaitUntil([] { return Tracks("quest_stone"); }, 3);
    game.Press(Key::J);
    EXPECT_FALSE(IsTextShown(Localize("no_quests_key")));
    // The quest is tracked already, so this tap turns tracking off; the three seconds after it
    // give automatic tracking time to come back if it were going to.
    game.Tap("Track");
    game.Seconds(3);
    EXPECT_FALSE(Tracks("quest_stone")) << "a quest that has been seen is not tracked again unasked";

    const Placement row = FindControl("Tip")->Require<Rect>().Place();
    game.Tap("Tip");
    EXPECT_TRUE(IsTextShown(Localize("quest_stone_hint_1")));
    const Placement bubble = SimpleUI::Get<QuestHintPanelUI>()->Owner().Find("Bubble")->Require<Rect>().Place();
    // The row's far corner is its top edge, as y grows upwards: with that edge at 400, a bubble
    // starting at 400 passes and one at 399 fails.
    EXPECT_GE(bubble.origin.y, row.ToScreen(row.size).y) << "above the row, clear of the goals below it";
    CheckScreen("quest-help", LanguageType::en);
    game.Press(Key::Escape);
    EXPECT_TRUE(SimpleUI::IsLastActiveSibling<QuestManagerUI>());
}

TEST(QuestWindow, OpensOnTheTrackedQuestHoweverLongTheList) {
    Game game({.prepare = [](SharedLogicCore& save) {
        auto& quests = save.Get<QuestModule>();
        for (const QuestConfig& each : Definitions::GetAll<QuestConfig>())
            quests.TakeQuest(*quests.GetQuestByID(each.Id));
        quests.SetQuestState(QuestParameterType::IsTracked, "quest_wreck", true);
    }});
    game.Press(Key::J);
    // Being in the list is not enough: a pointer must be able to hit the row, so the list has to
    // open scrolled to it.
    EXPECT_TRUE(Pointers::Reaches(*FindControl("Content/quest_wreck")));
    EXPECT_TRUE(IsTextShown(Localize("stop_track_quest")));
    CheckScreen("quests-many", LanguageType::en);
}

TEST(QuestWindow, MarksAFinishedQuestThatIsStillTracked) {
    Game game(OnTheFirstQuest());
    game.WaitUntil([] { return Tracks(FirstQuest); }, 3);
    FinishFirstQuest();
    game.Press(Key::J);
    const Ref<Node> row = FindControl(fmt::format("Content/{}", FirstQuest));
    // Stops the test here, as the row is dereferenced from now on.
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Find("Complete")->IsActive());
    EXPECT_TRUE(row->Find("Tracked")->IsActive());
    const auto box = [&](const char* part) { return row->Find(part)->Require<Rect>().Place().Box(); };
    EXPECT_FALSE(box("Tracked").Overlaps(box("Complete"))) << "the one hides the other";
    EXPECT_FALSE(box("Tracked").Overlaps(box("Name")));
    Shot("quest-finished-tracked");
}

TEST_P(Logbook, TheNextGiftOpensAfterMidnight) {
    Game game({.language = GetParam()});
    game.Press(Key::J);
    game.Tap("DailyTab");
    game.Tap("Day1");
    game.Tap("Claim");
    // A claimed gift arrives in the mail storage.
    EXPECT_FALSE(Rules<MailStorageModule>().GetAllItems().empty());
    game.Tap("Day2");
    EXPECT_FALSE(FindControl("Claim"));
    CheckScreen("daily", GetParam());

    // Left open until just before midnight, its count goes down by the second, and the gift opens on time.
    game.LeaveFor(static_cast<double>(Rules<DailyRewardsModule>().TimeToNextReward() - 3500) / 1000);
    Label& status = FindControl("Details/Status")->Require<Label>();
    const std::string before = status.Text();
    // About 3.5 s were left on the return; this second leaves 2.5, within the 3 s wait below.
    game.Seconds(1);
    EXPECT_NE(status.Text(), before);
    game.WaitUntil([] { return FindControl("Claim") != nullptr; }, 3);

    // Twelve hours on, the gift that opened but was not claimed must still be there.
    game.Restart(12 * 3600);
    game.Press(Key::J);
    game.Tap("DailyTab");
    game.Tap("Day2");
    game.Tap("Claim");
    EXPECT_TRUE(Rules<DailyRewardsModule>().IsRewardGetted(2));
}

} // namespace

} // namespace mt::test
