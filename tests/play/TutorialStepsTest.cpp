/*
 * Plays single steps of the tutorial from saves that are set to the step in question. Lesson
 * prepares such a save, starts the game and answers the mentor's opening messages, so that a test
 * begins where the player can act. The free helpers read the state of the running game: the step,
 * the mentor's dialog, the blocker with its hole, the harvester and the HUD. They look things up
 * at every call and so follow the scene as it changes. Tests that need the mentor still speaking,
 * or other equipment, build a plain Game instead.
 */
#include "actors/harvest/PlayerAutoHarvester.h"
#include "actors/input/CustomButton.h"
#include "actors/interactions/AbstractInteraction.h"
#include "actors/interactions/ChopInteraction.h"
#include "actors/interactions/PickupInteraction.h"
#include "actors/player/FPTargetFinder.h"
#include "actors/player/FirstPersonControl.h"
#include "actors/player/Player.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Ui.h"
#include "kit/HudTest.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/Dialog.h"
#include "kit/hints/ModalBlockerUI.h"
#include "kit/minimap/WayNotifier.h"
#include "play/ItemScreens.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/TutorialModule.h"
#include "rules/world/BuildModule.h"
#include "support/Game.h"
#include "tutorial/GestureManager.h"
#include "tutorial/TutorIslandMob.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"
#include "world/building/BuildUnit.h"

namespace mt::test {
namespace {

using enum TutorialStep;

TutorialStep Step() { return Rules<TutorialModule>().GetStep(); }
// Dereferenced without a check, so neither this nor Place may be called once the manager is
// destroyed.
TutorialManager& Tutorial() { return *Scene::Find<TutorialManager>(); }
Node& Place(const std::string& name) { return *Tutorial().GetTargetManager().GetTargetObj(name); }
bool MentorSpeaks() { return Dialog::Current() && !Dialog::Current()->IsAnswered(); }
// The blocker may not have been made yet, so its existence is asked before its state.
bool IsBlocked() { return SimpleUI::Get<ModalBlockerUI>() && SimpleUI::Get<ModalBlockerUI>()->IsLive(); }
// The harvester may sit on an inactive node, which a plain search would pass over. What counts is
// whether it is enabled.
bool IsHarvesting() { return FindPlayer()->GetInChildren<PlayerAutoHarvester>(Inactive::Include)->IsEnabled(); }
float HudAlpha() { return SimpleUI::GetCanvas().Owner().GetOrAdd<Rect>().alpha; }

/// A game saved at a step, with so much counted in it.
class Lesson : public Game {
public:
    // The step is set before its counter is raised, all in the save and before the game starts.
    // Lesson(ResourceCollection, 1) thus begins with one already counted, which is enough to bring
    // the game to OpenCraftForAxe.
    explicit Lesson(TutorialStep step, int counted = 0)
        : Game({.prepare = [=](SharedLogicCore& save) {
              save.Get<TutorialModule>().SetStep(step);
              for (int i = 0; i < counted; ++i) save.Get<TutorialModule>().IncreaseTutorialStepCounter(step);
          }}) {
        HearOut();
    }

    // Presses Enter for as long as a message waits for an answer. The three frames before each
    // look let the next message come up, and without them a pause between two messages would pass
    // for the end.
    void HearOut() {
        for (Frames(3); MentorSpeaks(); Frames(3)) Press(Key::Enter);
    }

    // Waits for the blocker and taps the middle of its hole. The check comes first because
    // HoleCenter needs a blocker. When it fails it leaves this method alone, and the calling test
    // goes on.
    void TapTheHole() {
        Seconds(0.6f);
        ASSERT_TRUE(IsBlocked());
        TapAt(SimpleUI::Get<ModalBlockerUI>()->HoleCenter());
    }

    // The messages that the arrival brings are answered before B is pressed, so that the key
    // doesn't fall into a dialog.
    void StandAtTheSite() {
        FindPlayer()->SetPosition(Place("BuildingPlace_0").Position());
        HearOut();
        Press(Key::B);
        Seconds(1);
    }
};

TEST(TutorialSteps, OneLeftAtOnceLeavesNothingBehind) {
    Lesson game(ResourceCollection, 1);
    EXPECT_EQ(Step(), OpenCraftForAxe);
    // Long enough without input for the next step to be in the midst of its introduction, with the
    // HUD hidden, which is the state the manager is then torn down in.
    game.Seconds(41);
    EXPECT_TRUE(IsTextShown(Localize("tutorial_mentor_craftinstrument_intro")));
    EXPECT_EQ(HudAlpha(), 0);

    // Destroying the manager must undo what the step had put up: the message, the blocker, the
    // lock on movement and the hidden HUD.
    Tutorial().Destroy();
    game.Seconds(1);
    EXPECT_FALSE(MentorSpeaks());
    EXPECT_FALSE(IsBlocked());
    EXPECT_FALSE(*Dialog::IsLockMove);
    EXPECT_EQ(HudAlpha(), 1);
    // The check is that Aim doesn't throw: the button has to be there and within reach again.
    game.Aim("Menu/Quest");
}

TEST(TutorialSteps, TheWayToTheChestGivesTheAimBackAfterTheGlance) {
    Lesson game(MoveControlToChest);
    const auto& aim = FindPlayer()->Require<FPTargetFinder>();
    game.Seconds(2.5f);
    // The step is still the same, so it isn't the end of the step that switched the aim on again.
    EXPECT_TRUE(aim.IsEnabled());
    EXPECT_EQ(Step(), MoveControlToChest);
}

// The player gets within reach of every thing that the gathering step marks, from where the step begins, although a
// pick-up that his aim falls on holds him still.
TEST(TutorialSteps, EverythingMarkedCanBeWalkedUpTo) {
    Lesson game(ResourceCollection);
    std::vector<Ref<Node>> marked;
    for (const Ref<TargetMoverRotator>& marker : Scene::FindAll<TargetMoverRotator>())
        marked.push_back(marker->Owner().Parent());
    // Without this an empty list would let the loop below pass with nothing walked to.
    ASSERT_GE(marked.size(), 5u);
    for (const Ref<Node>& thing : marked) {
        // Near enough means within 3 units on the level, or that the interaction now selected
        // belongs to the thing. The second covers a pick-up that holds the player still before he
        // gets that close.
        const auto reached = [&] {
            return glm::length(Flat(thing->Position() - FindPlayer()->Position())) < 3 ||
                   (*AbstractInteraction::CurrentSelected &&
                    &(*AbstractInteraction::CurrentSelected)->Owner() == thing.Get());
        };
        const auto halts = [&] { return reached() || MentorSpeaks(); };
        // A walk also halts when the mentor speaks, so it is taken up again after he is heard out,
        // at most five times.
        for (int tries = 0; !reached(); ++tries) {
            ASSERT_LT(tries, 5) << thing->Position().x << ", " << thing->Position().z;
            ASSERT_NO_THROW(game.WalkTo(thing->Position(), 3, halts))
                << thing->Position().x << ", " << thing->Position().z;
            game.HearOut();
        }
    }
}

TEST(TutorialSteps, ChoppingBeginsWithoutATreeInSight) {
    Lesson game(OpenCraftForAxe);
    // The trees go before the step begins, so that it finds none from its first frame on.
    for (const Ref<ChopInteraction>& tree : Scene::FindAll<ChopInteraction>()) tree->Owner().SetActive(false);
    Tutorial().ChangeStep(Chop);
    game.Frames(3);
    EXPECT_TRUE(MentorSpeaks());
}

// As the mentor says it, at 8 frames a second: let him come, then hold Space and don't stop.
TEST(TutorialSteps, TheFirstFightFollowedAsToldIsWonWithHealthToSpare) {
    // A plain Game, because the save also needs a weapon and because the frame rate has to drop
    // before the mentor is heard out.
    Game game({.prepare = [](SharedLogicCore& save) {
        save.Get<TutorialModule>().SetStep(War);
        PutOn(save, EquipType::weapon, "weapon_machete_iron", 1, 1);
    }});
    game.SetFrameRate(8);
    for (game.Frames(3); MentorSpeaks(); game.Frames(3)) game.Press(Key::Enter);
    // The player stands still until the pirate is within 2.5 units, then keeps the key down until
    // the step is over.
    game.WaitUntil([] { return glm::distance(Place("Pirate_Tutor").Position(), FindPlayer()->Position()) < 2.5f; });
    game.Send(InputEvents::KeyDown{Key::Space});
    game.WaitUntil([] { return Step() != War; });
    game.Send(InputEvents::KeyUp{Key::Space});
    EXPECT_GE(Rules<PlayerStatsModule>().GetHealth(), 60);
}

// Nothing else tells a newcomer who comes out of the fight hurt that food heals, so the mentor says it after the fight,
// at a length that must still fit his box in every language.
TEST(TutorialSteps, AfterTheFightTheMentorSaysHowToHealInEveryLanguage) {
    for (const LanguageType language : {LanguageType::en, LanguageType::es, LanguageType::pt, LanguageType::ru}) {
        // A plain Game here too: Lesson would answer the very message that is to be seen.
        Game game({.prepare = [](SharedLogicCore& save) { save.Get<TutorialModule>().SetStep(OpenPirateContainer); },
                   .language = language});
        game.WaitUntil(MentorSpeaks, 5);
        game.Seconds(1);
        Shot(fmt::format("mentor-heal-{}", NameOf(language)));
        const std::string line = Localize("tutorial_mentor_looting_intro");
        EXPECT_TRUE(IsTextShown(line)) << NameOf(language);
        // The line has to name the key to use as that language calls it.
        EXPECT_NE(line.find(Localize("use_key")), std::string::npos) << NameOf(language) << ": " << line;
        const auto clipped = ClippedLabels();
        EXPECT_TRUE(clipped.empty()) << NameOf(language) << ": " << (clipped.empty() ? "" : clipped.front());
    }
}

TEST(TutorialSteps, TheFightBlocksOnlyAtCloseQuartersAndEndsTheAttack) {
    Lesson game(War);
    const Vec3 start = FindPlayer()->Position();
    // Two units to the side of the pirate is close enough for the step to block the screen.
    FindPlayer()->SetPosition(Place("Pirate_Tutor").Position() + Vec3(2, 0.5f, 0));
    game.Seconds(3);
    EXPECT_TRUE(IsBlocked());
    // The hand that points at the attack leaves its key in sight all the way to and fro.
    const Ref<KeyCap> space = CustomButton::Named("Fire1").Owner().Require<KeyBinding>().Cap();
    ASSERT_TRUE(space && Scene::Find<GestureMover>());
    // Twenty samples a tenth of a second apart follow the hand for two seconds of its movement.
    for (int sample = 0; sample < 20; ++sample) {
        game.Seconds(0.1f);
        const ScreenBox hand = Scene::Find<GestureMover>()->Owner().Require<Rect>().Place().Box();
        EXPECT_FALSE(hand.Overlaps(space->GetRect().Place().Box())) << "at " << sample;
    }
    Shot("tutorial-fight-hand");
    const Vec3 close = FindPlayer()->Position();
    // Back at the start the block must be gone within three frames, as it belongs to close
    // quarters alone.
    FindPlayer()->SetPosition(start);
    game.Frames(3);
    EXPECT_FALSE(IsBlocked());

    FindPlayer()->SetPosition(close);
    // The button is pressed and not let go by the test. That it reads as released after the
    // pirate's death is the doing of the step's end.
    CustomButton::Named("Fire1").Press();
    Place("Pirate_Tutor").Require<TutorIslandMob>().Damage(TutorIslandMob::MaxHealth, *FindPlayer());
    game.Frames(1);
    EXPECT_EQ(Step(), OpenPirateContainer);
    EXPECT_FALSE(CustomButton::Named("Fire1").GetButton());
}

// Looks at the drawn flag of the graphics under the button and not at whether the node is active.
// One drawn graphic is enough.
bool IsInteractionButtonDrawn() {
    const Ref<Node> button = Tutorial().GetButtonsManager().GetButtonObj("Interaction");
    const auto graphics = button->GetAllInChildren<Graphic>();
    return std::ranges::any_of(graphics, [](const Ref<Graphic>& graphic) { return graphic->drawn; });
}

TEST(TutorialSteps, TheLootingLeavesTheInteractionButtonInSightAndHolesItNearTheBody) {
    Lesson game(OpenPirateContainer);
    game.Seconds(1);
    // Away from the body there is no block, yet the button has to be in sight already.
    EXPECT_FALSE(IsBlocked());
    EXPECT_TRUE(IsInteractionButtonDrawn());
    // The step keeps the view on the body.
    FindPlayer()->SetPosition(Place("Pirate_Tutor").Position() + Vec3(2, 0.5f, 0));
    game.WaitUntil(IsBlocked, 3);
    EXPECT_TRUE(IsInteractionButtonDrawn());
}

TEST(TutorialSteps, TheChestTheFightAndTheWayToBuildLeaveTheInteractionButtonInSight) {
    Lesson game(OpenContainer);
    // The view is turned aside before the check that nothing is blocked.
    game.Look({900, -300});
    game.Seconds(1);
    EXPECT_FALSE(IsBlocked());
    EXPECT_TRUE(IsInteractionButtonDrawn());
    // The further steps are entered in the same game, so what one of them does to the button would
    // carry over to the next.
    for (const TutorialStep step : {War, Build}) {
        Tutorial().ChangeStep(step);
        game.HearOut();
        EXPECT_TRUE(IsInteractionButtonDrawn()) << int(step);
    }
}

// As a player would: ahead along the line, heading for a point of it a few steps on and so cutting its corners, from
// where a resumed game puts him and from where the pirate fell. Each time the line comes back it starts at his feet,
// and it never leads into the house, where he could stray up the stairs and onto its deck.
TEST(TutorialSteps, TheLineToTheBuildingPlaceCanBeFollowedAllTheWay) {
    const auto flatDistance = [](Vec3 a, Vec3 b) { return glm::length(Flat(a - b)); };
    for (const bool fromThePirate : {false, true}) {
        Lesson game(Build);
        if (fromThePirate) {
            // The first walk breaks off when the mentor speaks. After he is heard out the second
            // one covers the rest.
            game.WalkTo(Place("EnemySpawnPlace").Position(), 1, [] { return MentorSpeaks(); });
            game.HearOut();
            game.WalkTo(Place("EnemySpawnPlace").Position(), 1);
        }
        const Node& place = Place("BuildingPlace_0");
        const auto arrived = [&] { return flatDistance(FindPlayer()->Position(), place.Position()) < 1.5f; };
        // A round follows one drawing of the line for at most five seconds, or until the mentor
        // interrupts. The next takes a fresh line from where the player then stands.
        for (int round = 0; !arrived(); ++round) {
            ASSERT_LT(round, 12);
            game.HearOut();
            // Returns a copy of the points, so a line once taken stays as it was while the
            // notifier goes on redrawing.
            const auto drawn = [] { return Scene::Find<WayNotifier>()->Owner().Require<LineRenderer>().points; };
            // It grows anew from the player's feet to the goal.
            game.WaitUntil([&] { return drawn().size() <= 1; }, 5);
            game.WaitUntil([&] { return drawn().size() > 1; }, 5);
            // Runs frames until one of them adds no point. With sizes 4, 7 and 7 it goes on after
            // the first two and stops at the third, so the line is taken when it is fully drawn.
            for (size_t length = 0; length < drawn().size(); game.Frames(1)) length = drawn().size();
            const std::vector<Vec3> line = drawn();
            EXPECT_LT(flatDistance(line.front(), FindPlayer()->Position()), 1.5f) << "round " << round;
            // The ray starts 8 above the point and reaches 10 down, so it ends 2 below it. Any hit
            // on the Building layer means that the line passes under or through the house.
            for (const Vec3& point : line)
                ASSERT_FALSE(Physics::Raycast({point + Axis::Up * 8.0f, -Axis::Up}, 10, LayerMask::Of({"Building"})))
                    << "in the house at " << point.x << ", " << point.z;

            game.Send(InputEvents::KeyDown{Key::W});
            Vec3 progress = FindPlayer()->Position();
            // Index of the point headed for. It moves forward past points nearer than 4 units and
            // stops at the last one, so points at 1, 3 and 6 units lead straight to the third.
            size_t next = 0;
            // The frames of the round, and those since the player last got on by a metre.
            for (int frames = 0, still = 0; frames < 5 * Driver::FramesPerSecond && !arrived() && !MentorSpeaks();
                 ++frames, ++still) {
                ASSERT_LT(still, 2 * Driver::FramesPerSecond)
                    << "stuck at " << FindPlayer()->Position().x << ", " << FindPlayer()->Position().z;
                while (next + 1 < line.size() && flatDistance(line[next], FindPlayer()->Position()) < 4) ++next;
                // Aimed 1.6 above the player's own height and not at the height of the point,
                // which keeps the view level on uneven ground.
                game.TurnTo({line[next].x, FindPlayer()->Position().y + 1.6f, line[next].z});
                // A metre from the last mark counts as getting on and starts the count anew. Two
                // seconds without one fail the test as stuck.
                if (flatDistance(progress, FindPlayer()->Position()) > 1) {
                    progress = FindPlayer()->Position();
                    still = 0;
                }
            }
            // Let go before the next round, which begins with hearing the mentor out and waiting
            // for a line that starts at the player's feet.
            game.Send(InputEvents::KeyUp{Key::W});
        }
    }
}

TEST(TutorialSteps, TheChestAndTheBodyHoleTheInteractionButtonForAnythingSelected) {
    {
        // The block around this part ends the first game before the second is built.
        Lesson game(OpenContainer);
        game.Look({900, -300});
        game.Seconds(1);
        ASSERT_FALSE(IsBlocked());
        // A trader stands in for the chest: the hole must open for whatever is selected, not for
        // the expected thing alone.
        game.LookAt(PlaceAhead<TraderInteraction>().Owner());
        game.WaitUntil(IsBlocked, 1);
    }
    Lesson game(OpenPirateContainer);
    Node& body = Place("Pirate_Tutor");
    FindPlayer()->SetPosition(body.Position() + Vec3(2, 0.5f, 0));
    // With the body's own interaction off, being near it no longer blocks the screen, so the block
    // that follows can come only from the trader.
    body.GetInChildren<BoxInteraction>()->SetEnabled(false);
    game.Seconds(1);
    ASSERT_FALSE(IsBlocked());
    // Something else in front of the body, where the step keeps the view.
    const Vec3 eyes = Camera::Main()->Owner().Position();
    // Halfway between the eyes and the body, and so in the middle of the view.
    PlaceAhead<TraderInteraction>().Owner().SetPosition(eyes + (body.Position() - eyes) * 0.5f);
    game.WaitUntil(IsBlocked, 1);
}

TEST(TutorialSteps, AFifthFloorStillLeadsOut) {
    Lesson game(Build);
    game.StandAtTheSite();
    // Puts the count past the four floors before the tap. The step must still end when the count
    // is beyond its goal and not exactly at it.
    for (int i = 0; i < 5; ++i) Rules<TutorialModule>().IncreaseTutorialStepCounter(Build);
    game.TapTheHole();
    game.Seconds(1);
    EXPECT_EQ(Step(), OpenCraftForBox);
}

TEST(TutorialSteps, AnImpatientBuilderLaysTheFourFloors) {
    Lesson game(Build);
    game.StandAtTheSite();
    game.TapTheHole();
    // Taps without a pause until the step changes, with 300 tries as the limit that keeps a stuck
    // step from looping for ever.
    for (int i = 0; i < 300 && Step() == Build; ++i) {
        // Swings the view while tapping: ten turns by -300, then ten by 300, and so on, each with
        // 40 on the other axis.
        game.Look({i / 10 % 2 ? 300 : -300, 40});
        game.TapAt(SimpleUI::Get<ModalBlockerUI>()->HoleCenter());
    }
    ASSERT_EQ(Step(), OpenCraftForBox);
    EXPECT_EQ(Rules<BuildModule>().GetContainers().size(), 45u);
    // The count alone wouldn't show where the floors went, so each marked place must have one
    // within 0.8 units.
    for (const char* name : {"BuildingPlace_1", "BuildingPlace_2", "BuildingPlace_3", "BuildingPlace_4"})
        EXPECT_TRUE(std::ranges::any_of(Scene::FindAll<BuildUnit>(), [&](const Ref<BuildUnit>& floor) {
            return glm::distance(floor->Owner().Position(), Place(name).Position()) < 0.8f;
        })) << name;
}

TEST(TutorialSteps, OnePressStartsTheHarvestAndTheNextEndsIt) {
    Lesson game(AutoHarvest);
    game.Press(Key::R);
    game.Frames(5);
    EXPECT_TRUE(IsHarvesting());
    EXPECT_FALSE(MentorSpeaks());

    game.Press(Key::R);
    game.Frames(5);
    EXPECT_FALSE(IsHarvesting());
    // The button for coins stays away until the mentor's closing words are answered and the
    // tutorial is completed.
    EXPECT_FALSE(FindControl("AddCoins"));
    game.HearOut();
    EXPECT_EQ(Step(), Completed);
    EXPECT_TRUE(FindControl("AddCoins"));
}

TEST(TutorialSteps, AHarvestThatStopsUnderAScreenCanBeStartedAgain) {
    Lesson game(AutoHarvest);
    for (const Key screen : {Key::I, Key::K, Key::J, Key::B}) {
        game.Press(Key::R);
        game.Frames(3);
        ASSERT_TRUE(IsHarvesting()) << "before " << NameOf(screen);
        game.Press(screen);
        game.Seconds(0.5f);
        // Stops the harvest directly while the screen covers the game, as if it had ended by
        // itself. This also leaves it off for the next round, whose first key press has to start
        // it.
        FindPlayer()->GetInChildren<PlayerAutoHarvester>(Inactive::Include)->SetEnabled(false);
        game.Seconds(0.5f);
        // The screen opened with B is closed with B again, the others with Esc.
        game.Press(screen == Key::B ? Key::B : Key::Escape);
        game.Seconds(0.6f);
        EXPECT_TRUE(IsBlocked());
        // The block must leave the harvest button within reach, or the player couldn't start
        // again. Aim throws if it doesn't.
        ASSERT_NO_THROW(game.Aim("Actions/Auto")) << NameOf(screen);
    }
}

TEST(TutorialSteps, TheBubbleFitsItsTextAndGivesWayToTheSettings) {
    Lesson game(MoveControlToChest);
    TutorialMessage& bubble = Tutorial().GetTutMessageManager();
    bubble.Show("Mind the crabs", {400, 300});
    game.Frames(2);
    EXPECT_TRUE(IsTextShown("Mind the crabs"));
    // The background is measured after two frames, by which time it must have grown to the width
    // of the text.
    EXPECT_GT(bubble.Owner().Find("Background")->Require<Rect>().Size().x, 200);
    game.Tap("Menu/Settings");
    game.Frames(2);
    // The bubble is hidden and not destroyed, so the reference taken at the start still holds.
    EXPECT_FALSE(bubble.IsLive());
}

} // namespace
} // namespace mt::test
