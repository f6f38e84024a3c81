/*
 * Plays the tutorial to its end with taps and keys, and checks that interruptions on the way leave
 * the outcome unchanged. PlayTutorial takes a callback in which a test dismisses the mentor,
 * restarts the game or taps at random; ExpectTheTutorialDone then judges the world and the HUD.
 * The test of the walls starts an ordinary Game from a save set to one step instead.
 */
#include <random>
#include <set>

#include "engine/platform/Screen.h"
#include "hud/HUDView.h"
#include "play/Newcomer.h"
#include "rules/quests/QuestModule.h"
#include "rules/world/BuildModule.h"
#include "rules/world/FurnitureModule.h"
#include "world/building/menu/BuildingShower.h"

namespace mt::test {
namespace {

using enum TutorialStep;

void ExpectTheTutorialDone(Game& game) {
    EXPECT_EQ(Rules<BuildModule>().GetContainers().size(), 45u);
    EXPECT_EQ(Rules<FurnitureModule>().GetContainersCount(FurnIDEnum::furniture_box_wood), 1);
    game.WaitUntil([] { return Rules<QuestModule>().GetTrackedQuest(); }, 3);
    // Frames pass before each look at the mentor, so that a speech that begins a moment late is
    // dismissed too.
    for (game.Frames(3); MentorSpeaks(); game.Frames(3)) game.Press(Key::Enter);
    EXPECT_EQ(SimpleUI::GetCanvas().Owner().Require<Rect>().alpha, 1);
    for (const char* control : {"Menu/Inventory", "Menu/Quest", "Actions/Sneak", "Joystick", "Raft"}) game.Aim(control);
}

TEST(Tutorial, LeadsAStrangerToHisFirstQuest) {
    Newcomer game;
    game.PlayTutorial([&] {
        for (game.Frames(12); MentorSpeaks(); game.Frames(12)) {
            EXPECT_THAT(ClippedLabels(), testing::IsEmpty());
            game.Press(Key::Enter);
        }
        // Padded to two digits, so that the shots sort by step: step 7 gives "tutorial-07".
        Shot(fmt::format("tutorial-{:02}", static_cast<int>(Step())));
    });
    ExpectTheTutorialDone(game);
}

TEST(Tutorial, ItsWallsKeepThePlayerFromTheRaft) {
    for (const TutorialStep step : {Chop, Build}) {
        Game game({.prepare = [step](SharedLogicCore& save) { save.Get<TutorialModule>().SetStep(step); }});
        for (game.Seconds(2.1f); MentorSpeaks(); game.Frames(3)) game.Press(Key::Enter);
        const Vec3 raft = Scene::FindTagged("RaftSpawn")->Position();
        EXPECT_THROW(game.WalkTo(raft, 8), Error);
        // Failing to arrive is not enough: the player must have been stopped near the wall that
        // belongs to the step.
        EXPECT_NEAR(FindPlayer()->Position().x, step == Chop ? 202 : 193, 6);
    }
}

TEST(Tutorial, ResumesAtEveryStep) {
    Newcomer game;
    game.PlayTutorial([&] {
        // Read before the restart, which may change the step.
        const TutorialStep saved = Step();
        game.Restart();
        // A step that needs an open screen gives way to its neighbour.
        EXPECT_LE(std::abs(static_cast<int>(Step()) - static_cast<int>(saved)), 1) << NameOf(saved);
        for (game.Frames(3); MentorSpeaks(); game.Frames(3)) game.Press(Key::Enter);
        EXPECT_EQ(SimpleUI::GetCanvas().Owner().GetOrAdd<Rect>().alpha, 1) << NameOf(saved);
    });
    ExpectTheTutorialDone(game);
}

TEST(Tutorial, SurvivesRandomTapsAndKeys) {
    Newcomer game;
    std::mt19937 dice(5);
    constexpr std::array Keys{Key::W, Key::A, Key::E, Key::Space, Key::I,      Key::K,    Key::R,
                              Key::J, Key::B, Key::Q, Key::C,     Key::Escape, Key::Enter};
    // The step the game starts in is put in by hand, since the subscription hears only later
    // changes.
    std::set<TutorialStep> entered{Step()};
    Tracked listener;
    Events().SubscribeTo<SetStepEvent>(&listener,
                                       [&](const SetStepEvent& event) { entered.insert(event.TutorialStep); });
    game.PlayTutorial([&] {
        for (int i = 0; i < 25 && !IsOpen<SettingsUI>() && Step() != Completed; ++i) {
            // A draw is a thousandth of the screen: 250 and 500 on a screen of 1000 by 800 tap at
            // (250, 400).
            game.TapAt(Vec2(dice() % 1000, dice() % 1000) / 1000.0f * Vec2(Screen::Size()));
            game.Press(Keys[dice() % Keys.size()]);
        }
    });
    // A set, so a step that is entered twice counts once.
    EXPECT_EQ(entered.size(), 23u);
    // The last step leaves the screens free to open.
    for (game.Seconds(2); MentorSpeaks(); game.Frames(3)) game.Press(Key::Enter);
    if (!SimpleUI::IsLastActiveSibling<HUDView>()) game.Press(Key::Escape);
    if ((*BuildingShower::Current)->GetBuildingUIState() == BuildingUIState::Show) game.Press(Key::B);
    ExpectTheTutorialDone(game);
}

} // namespace

} // namespace mt::test
