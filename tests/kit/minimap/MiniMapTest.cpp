/*
 * Checks where the minimap puts its markers for a given camera pose, what remains of a thing out
 * of range, and how a way line lives and ends. The map tests add a receiver to a node and read the
 * marker that bears the node's name, after the frames that place it. The line's test opens a small
 * scene of its own, since it needs a floor to find a way over.
 */
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "kit/HudTest.h"
#include "kit/minimap/MiniMapReceiver.h"
#include "kit/minimap/WayNotifier.h"

namespace mt::test {
namespace {

class MiniMap : public testing::Test {
protected:
    static MiniMapReceiver& AddThing(Vec3 position) {
        Node& thing = Node::Create("Thing");
        thing.SetPosition(position);
        return thing.Add<MiniMapReceiver>();
    }
    // The result of the search is dereferenced at once, so the marker must exist. Tests for a
    // missing one call Find themselves.
    static Node& Marker(std::string_view name) { return *HudNode("MiniMap/Markers").Find(name); }
    static Vec3 PlaceOf(std::string_view name) { return {Marker(name).Require<Rect>().position, 0}; }

    Game game = GameOnBareGround();
};

TEST_F(MiniMap, HasTheWayAheadUpWhateverTheHeading) {
    Node& eyes = Camera::Main()->Owner();
    Node& thing = AddThing({}).Owner();
    eyes.SetPosition({100, 0, 50});
    for (const float heading : {0.0f, 90.0f, 200.0f}) {
        eyes.SetAngles({0, heading, 0});
        // The thing stays 5 to the right and 10 ahead of the eyes at each heading, so its marker
        // must stay at (20, 40): four map units for one of the world.
        thing.SetPose({eyes.ToWorld({5, 0, 10}), Euler(0, heading + 90, 0)});
        // The pitch is added after the thing is placed. Looking down must not shorten the way
        // ahead on the map.
        eyes.Rotate({40, 0, 0});
        game.Frames(2);
        EXPECT_TRUE(Near(PlaceOf("Thing"), {20, 40, 0}, 0.01f)) << heading;
        const Vec2 nose = Normalized(Marker("Thing").Require<Rect>().Place().up);
        EXPECT_TRUE(Near({nose, 0}, {1, 0, 0})) << "what faces right points right";
    }
}

TEST_F(MiniMap, OutOfRangeOnlyAPointerOnTheRimRemains) {
    MiniMapReceiver& thing = AddThing({-200, 0, 0});
    thing._mapUnit._drawPointer = true;
    game.Frames(2);
    EXPECT_FALSE(Marker("Thing").IsActive());
    EXPECT_TRUE(Marker("pointer").IsActive());
    // At 200 from the origin the marker would lie far outside, so the pointer is held at the rim,
    // about 130 from the middle, with its tip outwards.
    EXPECT_TRUE(Near(PlaceOf("pointer"), {-130, 0, 0}, 2));
    EXPECT_TRUE(Near({Normalized(Marker("pointer").Require<Rect>().Place().up), 0}, {-1, 0, 0}));
    thing.UnenablePointer();
    thing.Reset();
    EXPECT_FALSE(HudNode("MiniMap/Markers").Find("pointer"));
}

TEST_F(MiniMap, AResetBeforeTheStartLeavesNoMarkerBehind) {
    MiniMapReceiver& thing = AddThing({1, 0, 0});
    thing.Reset();
    game.Frames(2);
    // One of the two markers is the thing's. A second one made for it after the early reset would
    // bring the count to three.
    EXPECT_EQ(HudNode("MiniMap/Markers").ChildCount(), 2);
    thing.Owner().SetActive(false);
    thing.Reset();
    game.Frames(1);
    EXPECT_EQ(HudNode("MiniMap/Markers").ChildCount(), 1);
}

TEST(WayLine, GrowsFadesAndThenLoopsOrGoes) {
    // The box is 1 high with its centre at -0.5, so the floor's surface lies at height 0.
    Resources::Provide("Scenes/Yard", R"({ "children": [
        { "components": { "BoxCollider": { "center": [0, -0.5, 0], "size": [30, 1, 30] }, "NavSurface": {} } }] })");
    Driver game([] {
        RegisterGameComponents();
        Scene::Open("Yard");
    });
    // These refs turn false once their object is destroyed, which is how the end of the line that
    // does not loop is noticed.
    const Ref once(WayNotifier::Create()), looping(WayNotifier::Create());
    once->ShowWay({-10, 0, 0}, {10, 5, 0}, 1, false);
    looping->ShowWay({-10, 0, 0}, {10, 5, 0}, 1, true);
    const std::vector<Vec3>& line = looping->Owner().Require<LineRenderer>().points;
    game.WaitUntil([&] { return !line.empty(); });
    EXPECT_LE(line.size(), 2u);
    game.Seconds(1.8f);
    // The goal was given at height 5, but the line ends 0.25 above the floor: it follows the
    // surface, not the point asked for.
    EXPECT_TRUE(Near(line.back(), {10, 0.25f, 0}, 0.3f));
    EXPECT_TRUE(once);
    game.Seconds(0.3f);
    EXPECT_FALSE(once);
    // While the other line is gone, the looping one has begun again, so its tip is back in the
    // first part of the way.
    EXPECT_LT(line.back().x, 5);
}

} // namespace
} // namespace mt::test
