/*
 * Places shapes at known spots and compares what rays, sphere casts and overlaps report with
 * distances worked out by hand. Poses, sizes, layers and switches are changed between queries
 * mostly without stepping a frame, so a query has to see the world as it is at that moment.
 * Queries for several results write to an array of the caller's, whose size limits how many come
 * back.
 */
#include "engine/base/Resources.h"
#include "engine/physics/Components.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Scenery.h"
#include "engine/scene/Scene.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

// Starts at the origin along z, so a distance along it equals the z of the point met.
const Ray Ahead{{0, 0, 0}, Axis::Forward};

// Tells hits apart by where their nodes stand, not by where they were struck, and keeps their
// order.
std::vector<float> DepthsOf(std::span<const Hit> hits) {
    std::vector<float> depths;
    for (const Hit& hit : hits) depths.push_back(hit.node->Position().z);
    return depths;
}

TEST(Physics, RaysMeetEachShapeWhereItsTemplateAndItsParentPutIt) {
    RegisterPhysicsComponents();
    // The parent is at z = 10 and doubles every size. The box reaches from -0.5 to 2.5 along its
    // own z, so its face is at 10 - 2 * 0.5 = 9; the sphere's is at 10 - 2 * 1.5 = 7. The capsule
    // lying along z is met at its end, 10 - 2 * 1.5, and the upright one at its side, 10 - 2 *
    // 0.25.
    const std::pair<const char*, float> cases[] = {
        {R"("BoxCollider": {"size": [1, 1, 3], "center": [0, 0, 1]})", 9},
        {R"("SphereCollider": {"radius": 1.5})", 7},
        {R"("CapsuleCollider": {"radius": 0.25, "height": 3})", 9.5f},
        {R"("CapsuleCollider": {"radius": 0.25, "height": 3, "direction": "Z"})", 7},
        {R"("CharacterController": {"center": 0})", 9},
    };
    Node& parent = Node::Create("Parent");
    parent.SetPosition({0, 0, 10});
    parent.SetLocalScale(2);
    int count = 0;
    for (const auto& [component, distance] : cases) {
        SCOPED_TRACE(component);
        const std::string path = fmt::format("Shape{}", ++count);
        // Doubled braces are literal to fmt, so the text becomes an object with the case's
        // component inside "components".
        Resources::Provide(path, fmt::format(R"({{"components": {{{}}}}})", component));
        Node& node = Instantiate(path, parent);
        // The direction is 5 long, yet the distance must come out in world units.
        const auto hit = Physics::Raycast({{0, 0, 0}, {0, 0, 5}});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->node, &node);
        EXPECT_NEAR(hit->distance, distance, 1e-3f);
        EXPECT_TRUE(Near(hit->point, {0, 0, distance}));
        EXPECT_TRUE(Near(hit->normal, -Axis::Forward));
        EXPECT_FALSE(Physics::Raycast(Ahead, distance - 0.01f));
        EXPECT_FALSE(Physics::Raycast({{0, 0, distance + 0.1f}, Axis::Forward})) << "it starts inside";
        node.Destroy();
    }
}

TEST(Physics, MeshesAreHitFromTheFrontUnderAnyScale) {
    Node& first = AddTerrain(8, 1, [](float x, float) { return x; }).Owner();
    Node& ground = first.Clone();
    // The clone has to keep its mesh when the node it was copied from is gone.
    first.Destroy();
    // World x = 3 is x = -1.5 in the mesh, where the height is -1.5. Mirroring one axis turns the
    // winding of the triangles round, and their front must still face up.
    ground.SetLocalScale({-2, 1, 1});
    const auto hit = Physics::Raycast({{3, 100, 0}, -Axis::Up});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(Near(hit->point, {3, -1.5f, 0}));
    EXPECT_TRUE(Near(hit->normal, Normalized(Vec3(1, 2, 0))));
    EXPECT_FALSE(Physics::Raycast({{3, -100, 0}, Axis::Up}));
    // A scale of zero leaves nothing to hit and cannot be inverted.
    ground.SetLocalScale(0);
    EXPECT_FALSE(Physics::Raycast({{0, 100, 0}, -Axis::Up}));
}

TEST(Physics, QueriesChooseByLayerAndTriggerAndKeepTheNearest) {
    AddBox({0, 0, 8}, Vec3(1));
    AddBox({0, 0, 2}, Vec3(1)).SetTrigger(true);
    AddBox({0, 0, 6}, Vec3(1));
    AddBox({0, 0, 4}, Vec3(1)).Owner().SetLayer({3});
    std::array<Hit, 3> hits;
    EXPECT_THAT(DepthsOf(Physics::RaycastAll(Ahead, 20, hits)), ElementsAre(4, 6, 8));
    // Four boxes lie on the ray but the array holds three, so the farthest is dropped, although it
    // was added first.
    EXPECT_THAT(DepthsOf(Physics::RaycastAll(Ahead, 20, hits, {}, Triggers::Include)), ElementsAre(2, 4, 6));
    EXPECT_THAT(DepthsOf(Physics::RaycastAll(Ahead, 20, hits, ~LayerMask{1 << 3})), ElementsAre(6, 8));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}));
}

TEST(Physics, AColliderIsFoundOnTheLayerThatItsNodeIsOnNow) {
    BoxCollider& box = AddBox({0, 0, 4}, Vec3(1));
    const LayerMask third{1u << 3};
    // Asks with an overlap and with a ray and requires both to agree on the layers.
    const auto found = [&](LayerMask layers) {
        std::array<Ref<Collider>, 4> buffer;
        const bool overlapped = !Physics::OverlapSphere({0, 0, 4}, 1, buffer, layers).empty();
        EXPECT_EQ(Physics::Raycast(Ahead, 20, layers).has_value(), overlapped);
        return overlapped;
    };
    EXPECT_TRUE(found({}));
    box.Owner().SetLayer({3});
    EXPECT_TRUE(found(third));
    EXPECT_FALSE(found(~third));
    // The layer changes while the collider is off, and switching it on must not bring back the old
    // one.
    box.SetEnabled(false);
    box.Owner().SetLayer({5});
    box.SetEnabled(true);
    EXPECT_FALSE(found(third));
    EXPECT_TRUE(found(LayerMask{1u << 5}));
}

TEST(Physics, ChangesAreSeenWithoutWaitingForAFrame) {
    Node& parent = Node::Create("Parent");
    BoxCollider& box = AddBox({0, 0, 5}, Vec3(1));
    box.Owner().SetParent(parent);
    // A miss reads as 0.
    const auto distance = [] { return Physics::Raycast(Ahead).value_or(Hit()).distance; };
    EXPECT_FLOAT_EQ(distance(), 4.5f);
    // The turn swings the box from z = 5 to the x axis, off the ray. With the parent at z = 30 and
    // facing ahead again, the box is at 35 and its face at 34.5.
    parent.SetAngles({0, 90, 0});
    EXPECT_EQ(distance(), 0);
    parent.SetPose({{0, 0, 30}, Quat()});
    EXPECT_FLOAT_EQ(distance(), 34.5f);
    box.SetSize(Vec3(4));
    EXPECT_FLOAT_EQ(distance(), 33);
    box.SetEnabled(false);
    // Moved while disabled: once on again, the box is at 36 and, now 4 long, is met at 34.
    parent.Move({0, 0, 1});
    EXPECT_EQ(distance(), 0);
    box.SetEnabled(true);
    EXPECT_FLOAT_EQ(distance(), 34);
    parent.Move({0, 0, 1});
    parent.Destroy();
    Frame::Step(0.02f);
    EXPECT_EQ(distance(), 0);
}

TEST(Physics, ASphereCastReportsAStartingOverlapAndWhatItBrushes) {
    AddBox({0, 0, -0.8f}, Vec3(1));
    AddBox({0.8f, 0, 3}, Vec3(1));
    AddBox({1.1f, 0, 4}, Vec3(1));
    // The ground rises through the ray's line at z = 6 at 45 degrees. A sphere of radius 0.5
    // touches it 0.5 * sqrt(2) earlier, which equals sqrt(0.5). Its node is at z = 0, hence the
    // last depth.
    AddTerrain(8, 2, [](float, float z) { return z - 6; });
    std::array<Hit, 8> buffer;
    const auto hits = Physics::SphereCast(Ahead, 0.5f, 10, buffer);
    ASSERT_THAT(DepthsOf(hits), ElementsAre(-0.8f, 3, 0));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_TRUE(Near(hits[0].point, {0, 0, -0.3f}));
    // The box's edge is 0.3 beside the path at z = 2.5, so the centre is sqrt(0.25 - 0.09) = 0.4
    // before it on contact. The next box begins 0.6 beside the path and is missed.
    EXPECT_NEAR(hits[1].distance, 2.1f, 1e-3f);
    EXPECT_TRUE(Near(hits[1].point, {0.3f, 0, 2.5f}));
    EXPECT_NEAR(hits[2].distance, 6 - std::sqrt(0.5f), 1e-3f);
}

TEST(Physics, OverlapsGoByTheShapesAndNotTheirBounds) {
    BoxCollider& beam = AddBox({0, 5, 0}, {0.2f, 0.2f, 10}, {0, 45, 0});
    SphereCollider& ball = Node::Create("Ball").Add<SphereCollider>();
    ball.Owner().SetPosition({3, 5, -3});
    MeshCollider& ground = AddTerrain(4, 5, [](float x, float) { return x / 2; });

    std::array<Ref<Collider>, 4> found;
    EXPECT_THAT(Physics::OverlapSphere({2, 5, -2}, 3, found), ElementsAre(&ball, &beam));
    // The point lies within the beam's bounds but 2.8 from its axis, and the ball's surface is
    // 0.91 away.
    EXPECT_THAT(Physics::OverlapSphere({2, 5, -2}, 0.9f, found), ElementsAre());
    EXPECT_THAT(Physics::OverlapSphere({2, 1.2f, -2}, 0.3f, found), ElementsAre(&ground));

    // Box takes half sizes, so the plank is 0.2 thick and 4 long.
    const auto plank = [](Vec3 center, float yaw) { return Box{center, {0.1f, 0.1f, 2}, Euler(0, yaw, 0)}; };
    // Side by side, beam and plank touch when their axes are 0.2 apart: an offset of 0.15 on both
    // axes gives 0.212, and 0.13 gives 0.184.
    EXPECT_TRUE(Physics::IsFree(plank({0.15f, 5, -0.15f}, 45)));
    EXPECT_THAT(Physics::OverlapBox(plank({0.13f, 5, -0.13f}, 45), found), ElementsAre(&beam));
    EXPECT_THAT(Physics::OverlapBox(plank({1.4f, 5, -1.4f}, -45), found), ElementsAre(&beam, &ball));
    EXPECT_TRUE(Physics::IsFree(plank({0, 0.5f, 0}, 0)));
    // Turned along x, the plank reaches x = 2, where the ground is at 1 and above it.
    EXPECT_FALSE(Physics::IsFree(plank({0, 0.5f, 0}, 90)));
    EXPECT_FALSE(Physics::IsFree(beam.WorldBox()));
}

} // namespace
} // namespace mt::test
