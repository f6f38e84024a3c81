/*
 * Sends a CharacterController through small worlds of boxes and terrain and checks where it ends
 * up, whether it kept its footing and which contacts were reported. Walker does the moving and
 * keeps its records over its whole life, so a test that wants to judge one stretch alone has to
 * reset them or check them in time. The parameterised tests repeat a course with strides from
 * about 0.008 to 1 unit per frame and expect the same outcome from all of them. The contact tests
 * move the controller directly and step a frame after each move.
 */
#include "engine/base/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Scenery.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

/// A controller that is moved the way a player's body is, and watched.
struct Walker {
    explicit Walker(Vec3 start) { node.SetPosition(start); }

    // Each frame makes two moves, along the velocity and then down. The downward one has the same
    // length every frame, so a fall does not speed up. Rounding the frame count keeps an inexact
    // division from losing a frame: 0.7 s in frames of 0.1 s is 7.
    void Walk(Vec3 velocity, float seconds, float frame = 1 / 60.0f) {
        for (int i = RoundToInt(seconds / frame); i > 0; --i) {
            const Vec3 before = Position();
            controller.Move(velocity * frame);
            // Read between the two moves, so a stride that loses the ground is noticed even if the
            // pull downwards finds it again.
            leftGround |= !controller.IsGrounded();
            controller.Move(Physics::Gravity * frame);
            greatestDrop = std::max(greatestDrop, before.y - Position().y);
        }
    }
    Vec3 Position() const { return node.Position(); }

    // Declared before the controller, which is added to it during initialisation. Walker does not
    // destroy the node, so the node stays in the world after the Walker is gone.
    Node& node = Node::Create("Walker");
    CharacterController& controller = node.Add<CharacterController>();
    bool leftGround = false;
    float greatestDrop = 0;
};

struct Gait {
    float speed;
    float frame;
};

class CharacterGait : public testing::TestWithParam<Gait> {
protected:
    // The time follows from the distance, so every gait covers the same ground. The direction has
    // to be of unit length for that.
    static void Walk(Walker& walker, Vec3 direction, float distance) {
        walker.Walk(direction * GetParam().speed, distance / GetParam().speed, GetParam().frame);
    }
};

INSTANTIATE_TEST_SUITE_P(SlowAndFast, CharacterGait,
                         testing::Values(Gait{0.5f, 1 / 60.0f}, Gait{5, 1 / 60.0f}, Gait{10, 1 / 30.0f},
                                         Gait{10, 0.1f}));

TEST_P(CharacterGait, ClimbsAStairStopsAtAWallAndComesDownOnItsFeet) {
    AddFloor();
    constexpr float Rise = 1.335f;
    // The top of step n is at 0.267 * n and its front edge at z = 1.6 + 0.4 * n, so the stair runs
    // from z = 2 to 3.6 and ends at a height of 1.335.
    for (const float step : {1, 2, 3, 4, 5}) AddBox({0, Rise / 5 * step - 1, 4.6f + 0.4f * step}, {2, 2, 6});
    AddBox({0, 2, 6}, {4, 4, 0.05f});
    Walker walker({0, 0, 0});
    // The wall's face is at z = 5.975, which ends the walk of 7 at 5.395, 0.58 short of it. Going
    // back 6 from there gives -0.605.
    Walk(walker, Axis::Forward, 7);
    EXPECT_TRUE(Near(walker.Position(), {0, Rise, 5.395f}, 0.01f));
    // Checked before the way back, where coming down the steps is a drop in itself.
    EXPECT_LT(walker.greatestDrop, 0.003f);
    Walk(walker, -Axis::Forward, 6);
    EXPECT_TRUE(Near(walker.Position(), {0, 0, -0.605f}, 0.02f));
    EXPECT_FALSE(walker.leftGround);
}

TEST_P(CharacterGait, TakesOnlyTheStepsAndSlopesWithinItsLimits) {
    AddFloor();
    // The centre is set half a thickness below the surface along the ramp's own axis, so the top
    // passes through height 0 at z = 2 whatever the angle.
    const auto ramp = [](float x, float degrees) {
        AddBox(Vec3(x, 0, 2) + Euler(-degrees, 0, 0) * Vec3(0, -0.5f, 0), {3, 1, 30}, {-degrees, 0, 0});
    };
    // Centred on height 0, the boxes stand out by half their height: 0.28 can be climbed, 0.34
    // cannot.
    AddBox({0, 0, 7}, {3, 0.56f, 10});
    AddBox({10, 0, 7}, {3, 0.68f, 10});
    ramp(20, 42);
    ramp(30, 50);
    // A step into a doorway that leaves less headroom than a whole step's height.
    AddBox({40, 0, 7}, {3, 0.2f, 10});
    // The underside is at 2.35 and the step's top at 0.1, which leaves 2.25 to walk through.
    AddBox({40, 2.85f, 7}, {3, 1, 10});
    for (const auto& [x, passes] : {std::pair(0, true), {10, false}, {20, true}, {30, false}, {40, true}}) {
        SCOPED_TRACE(x);
        Walker walker({x, 0, 0});
        Walk(walker, Axis::Forward, 5);
        if (passes) {
            // Height is left out because the courses end at different ones; reaching z = 5 shows
            // that climbing cost no horizontal distance.
            EXPECT_TRUE(Near(Flat(walker.Position()), {x, 0, 5}, 0.05f));
        } else {
            EXPECT_LT(walker.Position().z, 2);
            EXPECT_NEAR(walker.Position().y, 0, 0.003f);
        }
        EXPECT_LT(walker.greatestDrop, 0.003f);
    }
}

TEST_P(CharacterGait, KeepsItsCourseAndItsFootingOverHillsFarFromTheOrigin) {
    const Vec3 far(200, 0, -200);
    AddTerrain(40, 1.5f, [](float x, float z) { return 2 * std::sin(x / 4) * std::cos(z / 5); }).Owner().Move(far);
    Walker walker(far + Vec3(-20, 3, -15));
    // The walker starts in the air. Standing for a second lets it land, and the flag that the fall
    // has set is cleared before the walk that is judged.
    walker.Walk({}, 1);
    walker.leftGround = false;
    Walk(walker, {0.8f, 0, 0.6f}, 40);
    EXPECT_TRUE(Near(Flat(walker.Position()), far + Vec3(12, 0, 9), 0.1f));
    EXPECT_FALSE(walker.leftGround);

    const Vec3 resting = walker.Position();
    walker.Walk({}, 2);
    // Compared exactly: standing on a slope must not creep at all.
    EXPECT_EQ(walker.Position(), resting);
}

TEST_P(CharacterGait, SlidesPastTheSeamsOfFloorsAndWallsAndRestsInACorner) {
    for (const float z : {0, 2, 4, 6, 8, 10, 12}) {
        AddBox({0, -0.5f, z}, {8, 1, 2});
        // The walls' face is at x = 0.58, the distance the controller keeps from a wall, so it
        // slides along them from the start. Of the 10 units only the 8 along z remain.
        AddBox({0.68f, 1, z}, {0.2f, 2, 2});
    }
    Walker walker({0, 0, 0});
    Walk(walker, {0.6f, 0, 0.8f}, 10);
    EXPECT_TRUE(Near(walker.Position(), {0, 0, 8}, 0.01f));

    // Turned across the way, this wall forms a corner with the side walls. Pushing on into it must
    // not shift the walker, and backing out must cost nothing.
    AddBox({0, 1, 11}, {0.2f, 2, 6}, {0, 30, 0});
    Walk(walker, Axis::Forward, 4);
    const Vec3 cornered = walker.Position();
    for (int i = 0; i < 3; ++i) {
        Walk(walker, Axis::Forward, 1);
        EXPECT_TRUE(Near(walker.Position(), cornered));
    }
    Walk(walker, -Axis::Forward, 2);
    EXPECT_TRUE(Near(walker.Position(), cornered - Vec3(0, 0, 2), 0.01f));
}

TEST(CharacterController, FallsOffLedgesAndSteepSlopesAndOutOfTheGround) {
    AddTerrain(20, 1, [](float x, float) { return std::max(2 * x - 10, 0.0f); });
    AddBox({0, 1, 0}, Vec3(2));
    // In turn: over the edge of the box, above a slope that rises 2 for each 1, sunk 0.9 into the
    // ground, and inside the box near its side. All have to end on the level ground.
    for (const Vec3& start : {Vec3(1.55f, 2, 0), Vec3(7, 6, 0), Vec3(-5, -0.9f, 0), Vec3(-0.9f, 0, 0)}) {
        Walker walker(start);
        walker.Walk({}, 2);
        EXPECT_NEAR(walker.Position().y, 0, 0.005f) << "from x = " << start.x;
        EXPECT_TRUE(walker.controller.IsGrounded());
        // Otherwise it would stay behind as an obstacle for the next start.
        walker.node.Destroy();
    }
}

TEST(CharacterController, NeverSinksIntoRubbleOrGetsStuckInIt) {
    AddTerrain(30, 2, [](float x, float z) { return std::sin(x / 3) + std::cos(z / 4) - 1; });
    for (const float yaw : {0, 90, 180, 270}) AddBox(Euler(0, yaw, 0) * Vec3(0, 0, 12), {30, 30, 0.1f}, {0, yaw, 0});
    Random& random = Random::Shared();
    for (int i = 0; i < 30; ++i)
        AddBox(Flat(random.InSphere()) * 12.0f - Axis::Up, Vec3(1.2f) + random.InSphere(), random.InSphere() * 90.0f);
    Walker walker({0, 6, 0});
    std::array<Ref<Collider>, 4> found;
    float travelled = 0;
    // Odd legs take 3 strides of 1 unit, even ones 18 strides of a sixth, over the same 3 units.
    for (int leg = 0; leg < 400; ++leg) {
        const Vec3 before = walker.Position();
        walker.Walk(Euler(0, random.Range(0.0f, 360.0f), 0) * Vec3(0, 0, 10), 0.3f, leg % 2 ? 0.1f : 1 / 60.0f);
        // The two spheres sample the lower and upper body, and the controller itself must be all
        // they find. Their radius of 0.57 allows contact without counting it as sinking in.
        for (const float height : {0.58f, 1.58f})
            ASSERT_THAT(Physics::OverlapSphere(walker.Position() + Axis::Up * height, 0.57f, found),
                        ElementsAre(&walker.controller))
                << "leg " << leg;
        // Just the last 50 legs count, 150 units if nothing were in the way, so a walker that got
        // stuck earlier fails even after a good start.
        if (leg >= 350) travelled += glm::distance(before, walker.Position());
    }
    EXPECT_GT(travelled, 75);
}

TEST(CharacterController, ObeysItsNodeAndItsSwitchAndIsInOthersWay) {
    AddFloor();
    Walker walker({0, 0, 0}), other({20, 0, 3});
    // A collider on a child node sits inside the walker's body and must not hold it back.
    AddBox({0, 1, 0}, Vec3(1)).Owner().SetParent(walker.node);
    walker.node.SetPosition({20, 0, 0});
    walker.Walk(Axis::Forward, 4);
    // It stops 1.08 before the other controller at z = 3. Once that one is disabled, the next 4
    // units lead through its place to 5.92.
    EXPECT_TRUE(Near(walker.Position(), {20, 0, 1.92f}, 0.01f));

    other.controller.SetEnabled(false);
    other.Walk(Axis::Right, 1);
    EXPECT_EQ(other.Position(), Vec3(20, 0, 3));
    walker.Walk(Axis::Forward, 4);
    EXPECT_NEAR(walker.Position().z, 5.92f, 0.01f);
}

// Notes each hook as a sign and the other node's name, so the list shows the order of the calls as
// well.
struct ContactLog : Component {
    void OnTouched(Collider& other) override { lines.push_back("+" + other.Owner().Name()); }
    void OnTouching(Collider& other) override { lines.push_back("=" + other.Owner().Name()); }
    void OnSeparated(Collider& other) override { lines.push_back("-" + other.Owner().Name()); }

    std::vector<std::string> lines;
};

TEST(CharacterController, BothSidesHearOfContacts) {
    BoxCollider& zone = AddBox({0, 1, 3}, Vec3(2));
    zone.SetTrigger(true);
    AddBox({0, 1, 10}, Vec3(2)).Owner().SetName("Wall");
    Walker walker({0, 0, 0});
    ContactLog &zoneLog = zone.Owner().Add<ContactLog>(), &walkerLog = walker.node.Add<ContactLog>();
    // The zone spans z = 2 to 4. The walker stands at 1, 2, 3 and 6, which gives nothing, touched,
    // touching and separated; the last stride runs into the wall.
    for (const float stride : {1, 1, 1, 3, 9}) {
        walker.controller.Move({0, 0, stride});
        Frame::Step(0.02f);
    }
    // Switching the controller off has to end the contact with the wall, though nothing moves.
    walker.controller.SetEnabled(false);
    Frame::Step(0.02f);
    EXPECT_THAT(zoneLog.lines, ElementsAre("+Walker", "=Walker", "-Walker"));
    EXPECT_THAT(walkerLog.lines, ElementsAre("+Box", "=Box", "-Box", "+Wall", "-Wall"));
}

TEST(CharacterController, AContactHookMayDestroyItsOwnNode) {
    struct Pickup : Component {
        void OnTouched(Collider&) override { Owner().Destroy(); }
    };
    BoxCollider& coin = AddBox({0, 1, 0}, Vec3(1));
    coin.SetTrigger(true);
    coin.Owner().Add<Pickup>();
    // The temporary Walker ends with this statement, but its node lives on, so the log stays
    // valid.
    ContactLog& log = Walker({0, 0, 0}).node.Add<ContactLog>();
    for (int i = 0; i < 3; ++i) Frame::Step(0.02f);
    // The walker still hears of the touch whose hook destroyed the coin, and of nothing in the
    // later frames.
    EXPECT_THAT(log.lines, ElementsAre("+Box"));
}

} // namespace
} // namespace mt::test
