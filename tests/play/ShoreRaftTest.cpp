#include "actors/player/Player.h"
#include "engine/render/Camera.h"
#include "kit/dialogs/YesNoDialog.h"
#include "kit/minimap/WayNotifier.h"
#include "rules/design/IslandMap.h"
#include "rules/quests/QuestModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "services/localization/GameLocalization.h"
#include "support/Game.h"

namespace mt::test {
namespace {

/// Walks from the beach towards the mast, until the question comes.
void StepAboard(Game& game) {
    const Ref<Node> raft = Scene::FindTagged("RaftSpawn");
    game.WalkTo(raft->ToWorld({0, 0, -7}));
    game.LookAt(raft->Position() + Axis::Up * 2.0f);
    game.Send(InputEvents::KeyDown{Key::W});
    game.WaitUntil([] { return static_cast<bool>(YesNoDialog::Current()); }, 3);
    game.Send(InputEvents::KeyUp{Key::W});
    game.Seconds(0.5f);
}

TEST(ShoreRaftTest, SteppingAboardOffersToSailEveryTime) {
    Game game;
    EXPECT_EQ(Rules<IslandObjectsModule>().GetIslandInfo("HomeLocation")->Objects.size(),
              InslandsMapping::GetMap("HomeLocation").Objects.size());
    StepAboard(game);
    game.Tap("No");
    game.Seconds(1);
    EXPECT_FALSE(YesNoDialog::Current());
    EXPECT_FALSE(Rules<IslandObjectsModule>().IsFirstIslandExitted());

    StepAboard(game);
    Shot("raft-dialog");
    game.Tap("Yes");
    game.WaitUntil([] { return Scene::ActiveName() == SceneNames::WorldMap; });
    EXPECT_TRUE(Rules<IslandObjectsModule>().IsFirstIslandExitted());
}

// The first step onto the deck asks, wherever it is taken, and standing by it on the sand does not. The steps are
// made with the keys alone, since the ways on the ground do not lead onto the deck.
TEST(ShoreRaftTest, AFirstStepAnywhereOnTheDeckOffersToSail) {
    Game game;
    const Ref<Node> raft = Scene::FindTagged("RaftSpawn");
    const auto strideTo = [&](Vec3 spot) {
        const Vec3 point = raft->ToWorld(spot);
        game.TurnTo({point.x, FindPlayer()->Position().y + 1.6f, point.z});
        game.Send(InputEvents::KeyDown{Key::W});
        game.WaitUntil(
            [&] { return YesNoDialog::Current() || glm::length(Flat(point - FindPlayer()->Position())) < 0.1f; }, 5);
        game.Send(InputEvents::KeyUp{Key::W});
        game.Seconds(0.5f);
    };
    for (const float across : {-1.5f, 0.0f, 1.5f}) {
        game.WalkTo(raft->ToWorld({across, 0, -5}));
        strideTo({across, 0, -2.8f});
        EXPECT_FALSE(YesNoDialog::Current()) << "by the deck at " << across;
        strideTo({across, 0, -2.2f});
        ASSERT_TRUE(YesNoDialog::Current()) << "on the deck at " << across;
        game.Tap("No");
        game.Seconds(1);
    }
}

/// Looks so far to the right of the raft, and gives the answer that T should bring there.
std::string LookBesideTheRaft(Game& game, float degreesRight, std::string_view key) {
    const Vec3 raft = Scene::FindTagged("RaftSpawn")->Position();
    const Vec3 eye = FindPlayer()->Position() + Axis::Up * 1.6f;
    game.LookAt(eye + Euler(0, degreesRight, 0) * glm::normalize(Flat(raft - eye)) * 10.0f);
    return Localize(key, RoundToInt(glm::length(Flat(raft - FindPlayer()->Position()))));
}

/// Looks so far to the right of the raft, asks the way with T, and waits to be told it.
void AskTheWay(Game& game, float degreesRight, std::string_view key) {
    const std::string told = LookBesideTheRaft(game, degreesRight, key);
    game.Press(Key::T);
    game.WaitUntil([&] { return IsTextShown(told); }, 8);
    EXPECT_TRUE(Scene::Find<WayNotifier>());
}

// The line alone showed nothing when it lay behind the player, or out on the sand while he swam, or under his feet by
// the raft; the words say where the raft lies whatever the line does.
TEST(ShoreRaftTest, TheRaftButtonAlwaysSaysWhereTheRaftIs) {
    Game game;
    const Ref<Node> raft = Scene::FindTagged("RaftSpawn");
    game.WalkTo(raft->ToWorld({0, 0, -20}));
    for (const auto& [degreesRight, key] : {std::pair(0.0f, "raft_way_ahead"),
                                            {90.0f, "raft_way_left"},
                                            {-90.0f, "raft_way_right"},
                                            {180.0f, "raft_way_behind"}})
        AskTheWay(game, degreesRight, key);
    game.WalkTo(raft->ToWorld({0, 0, -4.5f}));
    AskTheWay(game, 180, "raft_way_here");

    game.TurnTo(raft->ToWorld({12, 1.6f, 6}));
    game.Press(Key::W, 3);
    ASSERT_LT(FindPlayer()->Position().y, raft->Position().y) << "not in the water";
    AskTheWay(game, 180, "raft_way_behind");
}

// Asked again while the last answer still waited its turn, the raft gave every answer in order, the older ones
// pointing where the player no longer looked.
TEST(ShoreRaftTest, ANewAnswerTakesThePlaceOfOneStillWaiting) {
    Game game;
    game.WalkTo(Scene::FindTagged("RaftSpawn")->ToWorld({0, 0, -20}));
    AskTheWay(game, 0, "raft_way_ahead");
    const std::string stale = LookBesideTheRaft(game, 90, "raft_way_left");
    game.Press(Key::T);
    const std::string fresh = LookBesideTheRaft(game, 180, "raft_way_behind");
    game.Press(Key::T);
    bool staleShown = false;
    game.WaitUntil(
        [&] {
            staleShown = staleShown || IsTextShown(stale);
            return IsTextShown(fresh);
        },
        15);
    Shot("raft-way-told");
    EXPECT_FALSE(staleShown);
}

TEST(ShoreRaftTest, AnArrowAndAWayLineShowItOnceTheFirstVoyageIsAskedFor) {
    Game game;
    game.Seconds(2);
    EXPECT_FALSE(Scene::Top().Find("Arrow"));
    EXPECT_FALSE(Scene::Find<WayNotifier>());
    game.Tap("Raft");
    EXPECT_TRUE(Scene::Find<WayNotifier>()) << "the button shows the way at any time";
    game.WaitUntil([] { return !Scene::Find<WayNotifier>(); }, 5);
    Rules<QuestModule>().TakeQuest(*Rules<QuestModule>().GetQuestByID("start_quest"));
    game.Seconds(1.5f);
    const Ref<Node> arrow = Scene::Top().Find("Arrow");
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(Near(arrow->Position(), Scene::FindTagged("RaftSpawn")->Position() + Axis::Up * 12.0f));
    EXPECT_TRUE(Scene::Find<WayNotifier>());

    Camera& camera = Node::Create("Eye").Add<Camera>();
    camera.order = 1;
    camera.Owner().SetPose({{237, 12.8f, 64}, Euler(-3, -85, 0)});
    Shot("raft-way");
}

} // namespace
} // namespace mt::test
