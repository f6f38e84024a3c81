#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "rules/design/IslandMap.h"
#include "rules/quests/QuestModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "support/Game.h"
#include "ui/dialogs/YesNoDialog.h"
#include "world/minimap/WayNotifier.h"

namespace mt::test {
namespace {

/// The player, or a stand-in where none was spawned.
Ref<Node> Walker() {
    Ref<Node> player = Scene::FindTagged("Player");
    if (!player) (player = Node::Create("Player"))->SetTag("Player");
    return player;
}

/// Walks the player's body from the beach up to the mast.
void StepAboard(Game& game) {
    const Ref<Node> player = Walker();
    auto& body = player->GetOrAdd<CharacterController>();
    const Ref<Node> raft = Scene::FindTagged("RaftSpawn");
    player->SetPosition(raft->ToWorld({0, 1, -6}));
    for (int frame = 0; frame < 20; ++frame) {
        body.Move(raft->Forward() * 0.3f - Axis::Up * 0.2f);
        game.Frames(1);
    }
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

TEST(ShoreRaftTest, AnArrowAndAWayLineShowItOnceTheFirstVoyageIsAskedFor) {
    Game game;
    Walker()->SetPosition(Scene::FindTagged("PlayerSpawn")->Position());
    game.Seconds(2);
    EXPECT_FALSE(Scene::Top().Find("Arrow"));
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
