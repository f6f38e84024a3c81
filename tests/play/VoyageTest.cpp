#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "rules/player/EnergyModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "rules/world/RaftTravelModule.h"
#include "support/Game.h"
#include "world/map/AreaIsland.h"
#include "world/travel/RaftMover.h"
#include "world/travel/TravelManager.h"

namespace mt::test {
namespace {

/// A player who has left home once, and so starts on the world map.
Game::Options AtSea(std::function<void(SharedLogicCore&)> prepare = {}) {
    return {.prepare = [prepare](SharedLogicCore& save) {
        save.Get<IslandObjectsModule>().EnterIsland(HomeSceneName);
        save.Get<IslandObjectsModule>().ExitIsland(HomeSceneName);
        if (prepare) prepare(save);
    }};
}

AreaIsland& MapIsland(std::string_view id) { return TravelManager::Instance().GetIslandByName(id); }
Vec2 OnScreen(std::string_view id) { return Vec2(Camera::Main()->WorldToScreen(MapIsland(id).Owner().Position())); }
int EnergyLeft() { return Rules<EnergyModule>().GetCurrentEnergy(); }

float DistanceTo(std::string_view id) {
    return glm::distance(RaftMover::Instance().Owner().Position(), MapIsland(id).GetSwimToPoint());
}

void GoAshore(Game& game, std::string_view scene) {
    game.WaitUntil([] { return IsTextShown("Go ashore"); });
    game.Tap("Go ashore");
    game.WaitUntil([&] { return Scene::ActiveName() == scene; });
    game.WaitForArrival();
}

TEST(VoyageTest, ATripGoesOnWhileTheGameIsClosedAndCanBeFinishedFast) {
    Game game(AtSea());
    Graphics::SetQuality(4);
    Shot("map");
    const float wholeWay = DistanceTo("region1_copperhead");
    game.TapAt(OnScreen("region1_copperhead"));
    game.Frames(3);
    EXPECT_TRUE(IsTextShown("1m 50s"));
    Shot("map-trip-panel");
    game.Tap("Set sail");
    game.Restart(54);
    EXPECT_NEAR(DistanceTo("region1_copperhead") / wholeWay, 0.5, 0.06);
    EXPECT_TRUE(IsTextShown("Sailing to"));
    Shot("map-under-way");

    game.Seconds(5);
    game.Tap("Go");
    EXPECT_EQ(EnergyLeft(), 98);
    GoAshore(game, "CopperheadLocation");
}

} // namespace
} // namespace mt::test
