#include <random>
#include <set>

#include "actors/harvest/PlayerAutoHarvester.h"
#include "actors/interactions/ChopInteraction.h"
#include "actors/interactions/PickupInteraction.h"
#include "app/settings/SettingsUI.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "play/ItemScreens.h"
#include "rules/player/TutorialModule.h"
#include "rules/quests/QuestModule.h"
#include "rules/world/BuildModule.h"
#include "rules/world/FurnitureModule.h"
#include "tutorial/TutorialManager.h"
#include "ui/dialogs/Dialog.h"
#include "ui/hints/ModalBlockerUI.h"
#include "ui/hud/HUDView.h"
#include "world/building/menu/BuildingShower.h"

namespace mt::test {
namespace {

using enum TutorialStep;

TutorialStep Step() { return Rules<TutorialModule>().GetStep(); }
bool MentorSpeaks() { return *Dialog::Instance && !(*Dialog::Instance)->IsAnswered(); }

Node& Place(const std::string& name) { return *Scene::Find<TutorialManager>()->GetTargetManager().GetTargetObj(name); }

template <class View>
bool IsOpen() {
    return SimpleUI::Get<View>() && SimpleUI::Get<View>()->IsLive();
}

template <class Interaction>
Node& Nearest() {
    return std::ranges::min(Scene::FindAll<Interaction>(), {},
                            [](const Ref<Interaction>& each) {
                                return glm::distance(each->Owner().Position(), FindPlayer()->Position());
                            })
        ->Owner();
}

/// A stranger on his first run, who does as he is told.
class Newcomer : public Game {
public:
    Newcomer() : Game({.scene = "PrivacyPolicy", .fresh = true, .arrives = false}) {
        Tap("Toggle");
        Tap("I agree");
        WaitForArrival();
        arrives = true;
    }

    /// `onStep` runs once in each step, before it is played.
    void PlayTutorial(const std::function<void()>& onStep) {
        TutorialStep reached{};
        for (int moves = 0; Step() != Completed; ++moves) {
            if (moves > 60) throw Error("stuck at {}", NameOf(Step()));
            Frames(3);
            if (Step() > reached && Step() != Completed) {
                reached = Step();
                moves = 0;
                onStep();
            } else if (MentorSpeaks()) {
                Press(Key::Enter);
            } else {
                MakeAMove();
            }
        }
    }

private:
    /// Whatever the blocker leaves free.
    bool TapTheHole() {
        if (!IsOpen<ModalBlockerUI>()) return false;
        Seconds(0.4f);
        if (!IsOpen<ModalBlockerUI>()) return true;
        const Vec2 hole = SimpleUI::Get<ModalBlockerUI>()->HoleCenter();
        Step() == Chop || Step() == War ? HoldAt(hole, 2) : TapAt(hole);
        Seconds(0.3f);
        return true;
    }

    /// A step may take the controls away on the way there.
    void Approach(const Node& thing, float within) {
        const TutorialStep step = Step();
        WalkTo(thing.Position(), within,
               [step] { return Step() != step || MentorSpeaks() || IsOpen<ModalBlockerUI>(); });
    }

    void ApproachAndFace(const Ref<Node>& thing) {
        Approach(*thing, 2);
        TurnTo(thing->Require<Collider>().GetBounds().Center());
    }

    void MakeAMove() {
        if (IsOpen<SettingsUI>()) return Press(Key::Escape);
        if (TapTheHole()) return;
        // The view is not the player's own while the step turns it.
        Seconds(Step() == EyeControl || Step() == MoveControl ? 0 : 2);
        if (IsOpen<ModalBlockerUI>() || MentorSpeaks()) return;
        switch (Step()) {
            case EyeControl: return Look({100, 0});
            case MoveControl: return Press(Key::W, 0.5f);
            case MoveControlToChest: return Approach(Place("StartChest"), 1);
            case OpenContainer: return ApproachAndFace(Nearest<BoxInteraction>());
            case ItemsEquiping: return Drag(Pocket("weapon_machete_iron"), "Weapon");
            case ResourceCollection: return ApproachAndFace(Nearest<PickupInteraction>());
            case Chop: return ApproachAndFace(Nearest<ChopInteraction>());
            case OpenPirateContainer: return Press(Key::W, 0.8f);
            case Build: return Approach(Place("BuildingPlace_0"), 0.5f);
            default: return;
        }
    }
};

void ExpectTheTutorialDone(Game& game) {
    EXPECT_EQ(Rules<BuildModule>().GetContainers().size(), 45u);
    EXPECT_EQ(Rules<FurnitureModule>().GetContainersCount(FurnIDEnum::furniture_box_wood), 1);
    game.WaitUntil([] { return Rules<QuestModule>().GetTrackedQuest(); }, 3);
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
        EXPECT_NEAR(FindPlayer()->Position().x, step == Chop ? 202 : 193, 6);
    }
}

TEST(Tutorial, ResumesAtEveryStep) {
    Newcomer game;
    game.PlayTutorial([&] {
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
    std::set<TutorialStep> entered{Step()};
    Tracked listener;
    Events().SubscribeTo<SetStepEvent>(&listener,
                                       [&](const SetStepEvent& event) { entered.insert(event.TutorialStep); });
    game.PlayTutorial([&] {
        for (int i = 0; i < 25 && !IsOpen<SettingsUI>() && Step() != Completed; ++i) {
            game.TapAt(Vec2(dice() % 1000, dice() % 1000) / 1000.0f * Vec2(Screen::Size()));
            game.Press(Keys[dice() % Keys.size()]);
        }
    });
    EXPECT_EQ(entered.size(), 23u);
    // The last step leaves the screens free to open.
    for (game.Seconds(2); MentorSpeaks(); game.Frames(3)) game.Press(Key::Enter);
    if (!SimpleUI::IsLastActiveSibling<HUDView>()) game.Press(Key::Escape);
    if ((*BuildingShower::Current)->GetBuildingUIState() == BuildingUIState::Show) game.Press(Key::B);
    ExpectTheTutorialDone(game);
}

} // namespace

} // namespace mt::test
