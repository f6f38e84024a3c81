/*
 * Builds small worlds of floors, hills, boxes and cutouts and checks where agents may stand, which
 * paths they get and how they walk them. A NavSurface has to exist before there are any answers.
 * Path requests are answered through a callback during a later frame, while NearestPoint answers
 * at once, so the helpers step frames by hand with a fixed FrameTime. RunFor calls its check after
 * each frame, when the agents have already moved. Expected lengths and places follow from the
 * geometry, with tolerances for the grid and for the clearance kept from walls.
 */
#include <thread>

#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/navigation/Components.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavSurface.h"
#include "engine/navigation/NavWorld.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Scenery.h"
#include "engine/scene/Scene.h"
#include "support/Test.h"

namespace mt::test {
namespace {

constexpr float FrameTime = 1 / 30.0f;

// Stays between -2 and 2.
float Hills(float x, float z) { return 2 * std::sin(x / 4) * std::cos(z / 5); }

NavSurface& AddSurface() { return Node::Create("Surface").Add<NavSurface>(); }

NavCutout& AddCutout(Vec3 center, Vec3 size, float yaw = 0) {
    Node& node = Node::Create("Cutout");
    // Posed before the cutout is added, so that it never takes effect at the origin.
    node.SetPose({center, Euler(0, yaw, 0)});
    return node.Add<NavCutout>([&](NavCutout& cutout) { cutout.SetBox({}, size); });
}

NavAgent& AddAgent(Vec3 position, Vec3 destination) {
    NavAgent& agent = Node::Create("Agent").Add<NavAgent>();
    agent.Owner().SetPosition(position);
    agent.SetDestination(destination);
    return agent;
}

void RunFor(
    float seconds, const std::function<void()>& eachFrame = [] {}) {
    // Rounded because the quotient is not exact in floats: half a second is 15 frames.
    for (int i = RoundToInt(seconds / FrameTime); i > 0; --i) {
        Frame::Step(FrameTime);
        // An ASSERT in the callback leaves just the callback, and the remaining frames still run.
        eachFrame();
    }
}

NavPath PathBetween(Vec3 from, Vec3 to) {
    // Lives until the function returns, since the answer is given to living requesters. If none
    // comes within the one frame, the path stays empty.
    const Tracked requester;
    NavPath path;
    Navigation::RequestPath(&requester, from, to, [&](const NavPath& answer) { path = answer; });
    Frame::Step(FrameTime);
    return path;
}

// Measured on the flat, without climbs. An empty path or a single point has length 0.
float LengthOf(const NavPath& path) {
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += glm::length(Flat(path[i] - path[i - 1]));
    return length;
}

// The ray starts 1 above the point, so that a point on the ground or slightly under it still finds
// it. Throws if there is no ground below.
float HeightAboveGround(Vec3 point) { return Physics::Raycast({point + Axis::Up, -Axis::Up}).value().distance - 1; }

TEST(Navigation, TheNearestPointLiesOnTheSurfaceAtAnyDistance) {
    EXPECT_FALSE(Navigation::NearestPoint({}));
    EXPECT_THAT(PathBetween({}, {5, 0, 0}), testing::IsEmpty());
    AddSurface();
    AddTerrain(40, 1.5f, Hills);
    for (int i = 0; i < 300; ++i) {
        // Keeps to within 28 of the middle, clear of the edge of the walkable ground near 29.4
        // that is checked below.
        const Vec2 at = Random::Shared().InCircle() * 28.0f;
        const Vec3 ground = Physics::Raycast({{at.x, 9, at.y}, -Axis::Up})->point;
        ASSERT_TRUE(Near(Navigation::NearestPoint(ground + Axis::Up * 0.1f).value(), ground));
    }
    const Vec3 shore = Navigation::NearestPoint({5000, 0, 7}).value();
    EXPECT_NEAR(shore.x, 29.4f, 0.4f);
    EXPECT_NEAR(HeightAboveGround(shore), 0, 1e-3f);
    EXPECT_NEAR(HeightAboveGround(Navigation::NearestPoint({0, -300, 0}).value()), 0, 1e-3f);
}

TEST(Navigation, OnlyOpenGroundAtTheRightHeightIsWalkable) {
    RegisterNavigationComponents();
    Resources::Provide("Surface",
                       R"({"components": {"NavSurface": {"minHeight": -1, "layers": {"except": ["Water"]}}}})");
    Instantiate("Surface");
    // Level up to x 10, then falling by 1 for every 2. The surface's minHeight of -1 is reached at
    // x 12, so the nearest walkable point to x 18 lies a little short of that.
    AddTerrain(20, 2, [](float x, float) { return std::min(0.0f, (10 - x) / 2); });
    // A rock from -2 to 2 across, with its top at 3.5. Points inside or above it must lead to the
    // floor beside it.
    AddBox({0, 1, 0}, {4, 5, 4});
    Node::Create("Trunk").Add<CapsuleCollider>().Owner().SetPosition({0, 0.5f, 10});
    AddBox({-10, 0, 0}, Vec3(4)).SetTrigger(true);
    AddBox({-10, 0, 10}, Vec3(4)).Owner().SetLayer(Layer::Named("Water"));
    Node::Create("Pirate").Add<CharacterController>().Owner().SetPosition({-10, 0, -10});

    EXPECT_NEAR(Navigation::NearestPoint({18, -4, 0})->x, 11.6f, 0.5f);
    EXPECT_TRUE(Near(Navigation::NearestPoint({0.5f, 0, 0}).value(), {2.7f, 0, 0}, 0.4f)) << "not inside the rock";
    EXPECT_NEAR(Navigation::NearestPoint({0, 4, 0})->y, 0, 1e-3f) << "nor on top of it";
    EXPECT_NEAR(glm::distance(Navigation::NearestPoint({0, 0, 10}).value(), Vec3(0, 0, 10)), 1, 0.3f);
    // The character at z -10, the trigger at 0 and the excepted layer at 10 must leave the ground
    // under them walkable.
    for (const float z : {-10, 0, 10}) EXPECT_TRUE(Near(Navigation::NearestPoint({-10, 0, z}).value(), {-10, 0, z}));
}

TEST(Navigation, APathOverOpenHillsIsStraightAndHugsTheGround) {
    AddSurface();
    AddTerrain(60, 1.5f, Hills);
    const Vec3 from(-40, Hills(-40, -25), -25), to(40, Hills(40, 35), 35);
    const NavPath path = PathBetween(from, to);
    // On level ground two points would do for a straight line; here many are needed to follow the
    // hills.
    ASSERT_GT(path.size(), 50u);
    EXPECT_TRUE(Near(path.front(), from, 0.1f));
    EXPECT_TRUE(Near(path.back(), to, 0.1f));
    // The ends are 80 apart in x and 60 in z, which makes 100.
    EXPECT_NEAR(LengthOf(path), 100, 0.1f);
    for (const Vec3& point : path) EXPECT_NEAR(HeightAboveGround(point), 0, 1e-3f);
}

TEST(Navigation, APathTakesTheRampToADeckOverhead) {
    AddSurface();
    AddFloor(50);
    AddBox({0, 2.9f, 0}, {10, 0.2f, 10});
    // The ramp rises 3 over a run of 8, from the floor near z 13 to the deck's edge at z 5. The
    // tilt of 20.56 degrees is the arctangent of 3/8.
    AddBox({0, 1.4f, 8.95f}, {4, 0.2f, 8.55f}, {20.56f, 0, 0});
    const NavPath path = PathBetween({1, 0, -2}, {0, 3, 0});
    EXPECT_TRUE(Near(path.front(), {1, 0, -2}));
    EXPECT_TRUE(Near(path.back(), {0, 3, 0}));
    // The goal is about 2 away on the flat, but the way leads out from under the deck to the foot
    // of the ramp and back.
    EXPECT_GT(LengthOf(path), 20);
}

TEST(Navigation, APathGoesRoundACutoutWhileItIsOn) {
    AddSurface();
    AddFloor(60);
    const auto length = [] { return LengthOf(PathBetween({-6, 0, 0}, {6, 0, 0})); };
    EXPECT_NEAR(length(), 12, 0.01f);
    // Turned by 90 degrees, the wall reaches from z -8 to 8. Round its bare end the way is 2 *
    // sqrt(6² + 8²) = 20, and the clearance adds the rest.
    NavCutout& wall = AddCutout({0, 1, 0}, {16, 2, 0.2f}, 90);
    EXPECT_NEAR(length(), 21.3f, 0.7f);
    wall.Owner().Move({0, 5, 0});
    EXPECT_NEAR(length(), 12, 0.01f) << "there is room below it";
    // The node is still raised by 5, so the offset of -5 brings the box back down to the floor. At
    // 100 long it cuts the whole floor in two.
    wall.SetBox({0, -5, 0}, {100, 2, 0.2f});
    EXPECT_NEAR(length(), 5.4f, 0.3f) << "the path ends at the wall";
    wall.SetEnabled(false);
    EXPECT_NEAR(length(), 12, 0.01f);
}

TEST(Navigation, OnlyALivingRequestersLastRequestIsAnsweredAndNotAtOnce) {
    AddSurface();
    AddFloor(30);
    Node &first = Node::Create("First"), &second = Node::Create("Second"), &gone = Node::Create("Gone");
    std::vector<int> answers;
    const auto request = [&](Node& requester, float x) {
        Navigation::RequestPath(&requester, {}, {x, 0, 0},
                                [&](const NavPath& path) { answers.push_back(RoundToInt(path.back().x)); });
    };
    // Runs within the first frame, which must not answer requests made during it; the second frame
    // does.
    CallLater(&first, 0, [&] {
        request(first, 1);
        request(second, 2);
        request(gone, 3);
        request(first, 4);
        gone.Destroy();
    });
    Frame::Step(FrameTime);
    EXPECT_THAT(answers, testing::IsEmpty());
    Frame::Step(FrameTime);
    // The first node's request for 4 replaced its request for 1 and took its place at the end, and
    // the request for 3 went with its node.
    EXPECT_THAT(answers, testing::ElementsAre(2, 4));
}

TEST(Navigation, AMeshBakedAsideHoldsAgentsAndPathsWhileFramesGoOnAndAQuestionWaitsForIt) {
    // Frames now go on while the mesh is baked, instead of waiting for it.
    NavWorld::BakeAside(true);
    AddSurface();
    AddFloor(60);
    NavAgent& agent = AddAgent({-10, 0, 0}, {10, 0, 0});
    const Tracked requester;
    std::optional<NavPath> path;
    Navigation::RequestPath(&requester, {-6, 0, 0}, {6, 0, 0}, [&](const NavPath& answer) { path = answer; });
    // Bounded by real time, not by frames, since the baking takes as long as it takes. The short
    // sleep leaves it room to run.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20); !Navigation::IsReady();) {
        Frame::Step(FrameTime);
        ASSERT_FALSE(path) << "answered before the ground was known";
        ASSERT_EQ(agent.Owner().Position(), Vec3(-10, 0, 0));
        ASSERT_LT(std::chrono::steady_clock::now(), end);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The mesh is ready, and one more frame delivers the answer.
    Frame::Step(FrameTime);
    ASSERT_TRUE(path);
    EXPECT_NEAR(LengthOf(*path), 12, 0.01f);
    RunFor(0.5f);
    EXPECT_GT(agent.Owner().Position().x, -9);

    // A new surface is baked again, and a question in the meantime has its answer at once.
    AddSurface();
    // Has to wait for the baking, as an empty answer would mean that there is no ground.
    EXPECT_TRUE(Near(Navigation::NearestPoint({3, 2, 4}).value(), {3, 0, 4}));
    EXPECT_TRUE(Navigation::IsReady());
}

TEST(NavAgent, FollowsAMovingTargetOverHillsWhileItsOwnerSnapsItToTheGround) {
    AddSurface();
    AddTerrain(40, 1.5f, Hills);
    Node& target = Node::Create("Target");
    NavAgent& agent = AddAgent(Navigation::NearestPoint({-20, 0, -20}).value(), {});
    Node& body = agent.Owner();
    agent.MaxSpeed = 6;
    agent.SetTarget(target);
    // Time to gather speed before the checks below ask for the full 6.
    RunFor(0.5f);
    RunFor(4, [&] {
        target.Move({0, 0, 4 * FrameTime});
        ASSERT_NEAR(HeightAboveGround(body.Position()), 0, 1e-3f);
        ASSERT_NEAR(glm::length(Flat(agent.Velocity())), 6, 0.3f);
        ASSERT_LT(Angle(body.Forward(), agent.DesiredVelocity()), 25);
        // Done after the checks, so the height tested above is where the agent itself went in that
        // frame.
        body.SetPosition(Navigation::NearestPoint(body.Position()).value());
    });

    agent.CanMove = false;
    const Vec3 held = body.Position();
    RunFor(1);
    EXPECT_EQ(body.Position(), held);
    EXPECT_EQ(agent.DesiredVelocity(), Vec3(0));

    agent.CanMove = true;
    // The target moved 4 a second for 4 seconds, so it was last at z 16. The agent must still walk
    // there and stop.
    target.Destroy();
    RunFor(5);
    EXPECT_TRUE(Near(body.Position(), {0, 0, 16}, 0.3f));
    EXPECT_EQ(agent.Velocity(), Vec3(0));
    EXPECT_EQ(agent.DesiredVelocity(), Vec3(0));
}

TEST(NavAgent, CopesWithBeingMovedAndWithWallsBuiltInItsWay) {
    AddSurface();
    AddFloor(80);
    NavAgent& agent = AddAgent({30, 0, 30}, {10, 0, 0});
    agent.MaxSpeed = 10;
    RunFor(0.5f);
    // Put far from the path it was following, the agent must find a new one from here.
    agent.Owner().SetPosition({-20, 0, 0});
    RunFor(0.5f);
    const Box wall{{0, 1, 0}, {0.1f, 1, 8}};
    // Box holds half sizes and AddCutout takes whole ones.
    AddCutout(wall.center, wall.halfSize * 2.0f);
    RunFor(5, [&] { ASSERT_FALSE(Overlaps(Capsule::Sphere(agent.Owner().Position(), 0.15f), wall)); });
    EXPECT_TRUE(Near(agent.Owner().Position(), {10, 0, 0}, 0.25f));

    // Laid over the spot where the agent now stands, so it must first get out. It may hurry, but
    // not beyond twice its MaxSpeed of 10.
    AddCutout({10, 0, 0}, Vec3(6));
    agent.SetDestination({20, 0, 5});
    RunFor(3, [&] { ASSERT_LT(glm::length(agent.Velocity()), 20.1f); });
    EXPECT_TRUE(Near(agent.Owner().Position(), {20, 0, 5}, 0.25f));
}

TEST(NavAgent, WalksPastAWallAlongTheSeamOfTwoTiles) {
    const float tile = AddSurface().Settings.cellSize * NavGrid::TileCells;
    AddFloor(150);
    std::vector<std::pair<Ref<NavAgent>, Vec3>> trips;
    for (const float column : {1, 2, 3, 4, 5, 6, 7, 8, 9})
        for (const float side : {-1, 1}) {
            // Seams are counted from the floor's edge at -75. The agent starts a hair's breadth
            // off the seam, on the side of the cutout, whose near face is 0.5 away.
            const Vec3 seam(tile * column - 75, 0, side * 25);
            AddCutout(seam + Vec3(side * 1.5f, 0, 0), Vec3(2));
            const Vec3 goal = seam + Vec3(0, 0, 6);
            trips.emplace_back(AddAgent(seam + Vec3(side * 1e-5f, 0, -3), goal), goal);
        }
    RunFor(4);
    for (const auto& [agent, goal] : trips) EXPECT_TRUE(Near(agent->Owner().Position(), goal, 0.25f));
}

TEST(NavAgent, AgentsPassEachOther) {
    AddSurface();
    AddFloor(40);
    NavAgent &east = AddAgent({-8, 0, 0}, {8, 0, 0}), &west = AddAgent({8, 0, 0}, {-8, 0, 0});
    // They meet head-on along one line, so at least one has to step aside.
    RunFor(8, [&] { ASSERT_GT(glm::distance(east.Owner().Position(), west.Owner().Position()), 0.9f); });
    EXPECT_TRUE(Near(east.Owner().Position(), {8, 0, 0}, 0.25f));
    EXPECT_TRUE(Near(west.Owner().Position(), {-8, 0, 0}, 0.25f));
}

TEST(NavAgent, CanLeaveTheMovingToACharacterController) {
    NavSurface& surface = AddSurface();
    NavAgent& agent = AddAgent({-6, 0, 0}, {6, 0, 0});
    agent.MovesNode = false;
    RunFor(0.2f);
    AddFloor(40);
    AddBox({0, 1, 0}, {1, 2, 6});
    // The floor and the box came after the first frames, so the surface must be told to look
    // again.
    surface.Invalidate();
    RunFor(0.5f);
    EXPECT_EQ(agent.Owner().Position(), Vec3(-6, 0, 0));
    EXPECT_NEAR(glm::length(agent.DesiredVelocity()), 3, 0.01f);
    // Velocity tells of the agent's own moving, which is off, while DesiredVelocity still asks for
    // the full speed.
    EXPECT_EQ(agent.Velocity(), Vec3(0));

    auto& controller = agent.Owner().Add<CharacterController>();
    // Gravity is added as a steady fall speed, not built up over frames, which is enough to keep
    // the controller on the floor.
    RunFor(8, [&] { controller.Move((agent.DesiredVelocity() + Physics::Gravity) * FrameTime); });
    EXPECT_TRUE(Near(agent.Owner().Position(), {6, 0, 0}, 0.25f));
}

} // namespace
} // namespace mt::test
