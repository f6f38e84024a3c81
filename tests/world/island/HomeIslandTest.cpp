/*
 * Checks the home island's layout and takes pictures of it. The building site must be level, with
 * nothing standing high enough to poke through a floor, and the surroundings of the first chest
 * must offer what a new player needs. Distances are measured from the scene's own nodes and from
 * the island's map, so moving either can break a test here. The pictures are taken at two quality
 * levels from fixed places at eye height.
 */
#include "IslandTest.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "rules/design/IslandMap.h"

namespace mt::test {
namespace {

class HomeIslandTest : public IslandTest {
protected:
    HomeIslandTest() { Open("HomeLocation"); }
};

TEST_F(HomeIslandTest, TheBuildingSiteIsLevelAndNothingOnItReachesAFloor) {
    const Ref<Node> site = Scene::FindTagged("BuildingSite");
    EXPECT_TRUE(Near(site->Position(), {205.3965f, 12.315f, 109.0317f}));
    EXPECT_TRUE(Near(site->Angles(), {0, 200.5529f, 0}));
    // Given in the site's own axes, so it follows the site's turn and position.
    const Vec3 middle = site->ToWorld({4, 0, 2});
    // A floor lies 0.25 above the site: 12.315 + 0.25 = 12.565.
    constexpr float Radius = 17, FloorTop = 12.565f;
    // Samples the middle, a ring at half the radius and one at the full radius, each in 24
    // directions.
    for (float bearing = 0; bearing < 360; bearing += 15)
        for (const float distance : {0.0f, Radius / 2, Radius})
            EXPECT_NEAR(GroundAt(middle + Euler(0, bearing, 0) * Axis::Forward * distance).y, 12.315f, 1e-4);

    // One renderer may draw many copies, so each copy's matrix is looked at. Its last column is
    // the copy's position, which decides whether it stands on the site.
    for (const Ref<MeshRenderer>& renderer : Scene::FindAll<MeshRenderer>())
        for (const Mat4& copy : renderer->WorldMatrices())
            if (glm::distance(Vec3(copy[3]), middle) < Radius) {
                // Takes the height of the mesh's top above its own origin, carried through the
                // copy's scale and turn.
                ASSERT_LT(TransformPoint(copy, Axis::Up * renderer->GetMesh()->GetBounds().max.y).y, FloorTop)
                    << renderer->Owner().Path();
            }
}

TEST_F(HomeIslandTest, TheFirstStepsHaveWhatTheyNeed) {
    const Vec3 chest = Scene::Top().FindDescendant("StartChest")->Position();
    EXPECT_GT(glm::distance(chest, PlaceOf("PlayerSpawn")), 14);
    // Lists the kinds of objects within a radius of the chest, one entry per object, so that the
    // matchers can count them.
    const auto around = [&](float radius) {
        std::vector<std::string> ids;
        for (const auto& [id, object] : InslandsMapping::GetMap("HomeLocation").Objects)
            if (glm::distance(object.SpawnPosition.ToVector3(), chest) < radius) ids.push_back(object.ConfigID);
        return ids;
    };
    using testing::Contains, testing::Ge, testing::StartsWith;
    // Nothing but the chest itself may be this close to it.
    EXPECT_THAT(around(8), testing::ElementsAre("chest_start"));
    EXPECT_THAT(around(30), Contains(StartsWith("pickup_")));
    // The stone axe must fell every node that the player can reach by then.
    EXPECT_THAT(around(35), Contains("node_palm").Times(Ge(4)));
    EXPECT_THAT(around(35), testing::Not(Contains("node_stone")));
}

TEST_F(HomeIslandTest, Shots) {
    Node& eye = Node::Create("Eye").Add<Camera>().Owner();
    const auto shoot = [&](std::string_view name, Vec3 place, float yaw) {
        // Only x and z of the place matter to the callers, which pass y = 0; the ground gives the
        // height.
        eye.SetPose({GroundAt(place) + Axis::Up * 1.7f, Euler(-3, yaw, 0)});
        // Each name gives two pictures, such as "home-shore-0" and "home-shore-5".
        for (const int quality : {0, 5}) {
            Graphics::SetQuality(quality);
            Shot(fmt::format("home-{}-{}", name, quality));
        }
    };
    shoot("spawn", PlaceOf("PlayerSpawn"), Scene::FindTagged("PlayerSpawn")->Angles().y);
    shoot("shore", {187, 0, 75}, -88);
    shoot("forest", {221, 0, 192}, 5);

    // The picture that sets the bar for the look.
    eye.SetPose({GroundAt({211, 0, 72}) + Axis::Up * 1.7f, Euler(-6, -66, 0)});
    // The quality is still 5 here, left by the last call of `shoot`.
    Shot("beach");
}

} // namespace
} // namespace mt::test
