/*
 * Runs the same checks on each island that has a map file: that the map is up to date, that its
 * objects can be reached on foot, that the sea floor never gets too deep and that drawing stays
 * within budget. The scene name is the test parameter and opens both the scene and its map.
 * Walking distance is judged by asking the navigation for a path, depth by pushing a character
 * outward, and drawing cost by rendering small pictures from many places.
 */
#include "IslandTest.h"
#include "engine/base/Resources.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "rules/design/Definitions.h"
#include "rules/design/IslandMap.h"
#include "rules/design/WorldRecords.h"

namespace mt::test {
namespace {

constexpr std::string_view MapFolder = "Def/IslandsMaps";
constexpr float SeaLevel = 10;

// The scene names are the file names without extension. They are sorted because a directory is
// listed in no fixed order, which would shuffle the tests.
std::vector<std::string> MappedScenes() {
    std::vector<std::string> scenes;
    for (const auto& file : std::filesystem::directory_iterator(AssetFolder() / MapFolder))
        scenes.push_back(file.path().stem());
    std::ranges::sort(scenes);
    return scenes;
}

class EveryIslandTest : public IslandTest, public testing::WithParamInterface<std::string> {
protected:
    EveryIslandTest() { Open(GetParam()); }

    static const IslandMap& Map() { return InslandsMapping::GetMap(GetParam()); }

    /// How far from the goal a walk from the spawn point ends.
    float ShortfallTo(Vec3 goal) {
        std::optional<NavPath> path;
        Navigation::RequestPath(&Scene::Top(), PlaceOf("PlayerSpawn"), goal,
                                [&](const NavPath& found) { path = found; });
        game.WaitUntil([&] { return path.has_value(); });
        return path->empty() ? Infinity : glm::distance(path->back(), goal);
    }
};

TEST_P(EveryIslandTest, TheMapIsCurrentAndAllOnItCanBeWalkedTo) {
    SCOPED_TRACE("marrowtide-maps writes the map anew");
    // The stored hash must match one worked out from the objects as they are now; a map edited
    // without it fails here.
    EXPECT_EQ(Map().Hash, IslandMap::ComputeHash(Map().Objects));
    for (const auto& [id, object] : Map().Objects) {
        SCOPED_TRACE(fmt::format("{} {}", object.ConfigID, id));
        const Vec3 place = object.SpawnPosition.ToVector3();
        EXPECT_EQ(object.ObjectID, id);
        // An object may be no more than 0.03 from the ground beneath it.
        EXPECT_TRUE(Near(place, GroundAt(place), 0.03f));
        // The automatic harvest must come within 2.5 m.
        EXPECT_LT(ShortfallTo(place), 2.2f);
    }
    EXPECT_LT(ShortfallTo(PlaceOf("RaftSpawn")), 3);
}

TEST_P(EveryIslandTest, NobodyGetsOutOfTheirDepth) {
    auto& walker = Node::Create("Walker").Add<CharacterController>();
    for (float heading = 0; heading < 360; heading += 15) {
        // Each of the 24 headings starts from the spawn point again.
        walker.Owner().SetPosition(PlaceOf("PlayerSpawn"));
        float lowest = Infinity;
        // At a run, in the longest frames there are.
        for (int frame = 0; frame < 200; ++frame) {
            // Each step goes 1 ahead and 0.5 down, so the walker keeps to the ground on a falling
            // slope instead of stepping out over it.
            walker.Move(Euler(0, heading, 0) * Vec3(0, -0.5f, 1));
            // The lowest point on the way counts, not the last, as a walk may dip and climb again.
            lowest = std::min(lowest, walker.Owner().Position().y);
        }
        EXPECT_GT(lowest, SeaLevel - 1.1f) << "heading " << heading;
    }
}

TEST_P(EveryIslandTest, LeavesRoomInTheDrawingBudgets) {
    Node& eye = Node::Create("Eye").Add<Camera>().Owner();
    // The member pointer picks the figure to measure, and the result is its highest value over six
    // directions from each place.
    const auto worst = [&](int quality, size_t viewpoints, int RenderStatistics::*figure) {
        Graphics::SetQuality(quality);
        std::vector<Vec3> places{PlaceOf("PlayerSpawn")};
        // Spreads the viewpoints evenly over the map's objects: with 100 objects and 12 viewpoints
        // it takes numbers 0, 8, 16, 25 and so on. The map must hold at least one object.
        for (size_t i = 0; i < viewpoints; ++i)
            places.push_back(
                Map().Objects.nth(i * Map().Objects.size() / viewpoints)->second.SpawnPosition.ToVector3());
        int most = 0;
        for (const Vec3& place : places)
            for (float yaw = 0; yaw < 360; yaw += 60) {
                eye.SetPose({place + Axis::Up * 1.7f, Euler(0, yaw, 0)});
                OffscreenRenderer().Capture({160, 90});
                most = std::max(most, OffscreenRenderer().Statistics().*figure);
            }
        return most;
    };
    // With the spawn point added, this draws 13 places in 6 directions, 78 pictures in all.
    EXPECT_LE(worst(0, 12, &RenderStatistics::triangles), 30'000);
    EXPECT_LE(worst(5, 1, &RenderStatistics::drawCalls), 60);
}

// The parameter becomes part of the test's name, so a map's file name may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, EveryIslandTest, testing::ValuesIn(MappedScenes()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace mt::test
