/*
 * The Beach scene is opened in a driven game and looked at through a camera of the test's own.
 * Stand places that camera above the ground, and then a picture is taken or the cost of drawing is
 * read. The terrain itself is checked to be level where the building stands. The quality setting
 * stays until it is set again, so each picture and measurement sets it first where it matters.
 */
#include "engine/Engine.h"
#include "engine/model/terrain/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "support/Driver.h"

namespace mt::test {
namespace {

constexpr float EyeHeight = 1.7f;
// Its y is the height that the ground must have all around the site.
constexpr Vec3 BuildingSite{205.3965f, 12.315f, 109.0317f};

class BeachTest : public testing::Test {
protected:
    // The height is measured from the ground below the place, so 85 gives a view from high above.
    // The y passed to GroundAt is 0, as only the place in the plane is known.
    void Stand(Vec2 place, float yaw, float pitch = 0, float height = EyeHeight) {
        const Vec3 ground = _terrain->GroundAt({place.x, 0, place.y}).position;
        _eye->SetPose({ground + Axis::Up * height, Euler(pitch, yaw, 0)});
    }

    // Members are built in the order they are declared. The game must come first, because the
    // terrain is looked up in the scene that it opens.
    Driver _game{[] {
        RegisterEngineComponents();
        Scene::Open("Beach");
    }};
    Ref<Terrain> _terrain = Scene::Find<Terrain>();
    Ref<Node> _eye = Node::Create("Eye").Add<Camera>().Owner();
};

TEST_F(BeachTest, Shots) {
    Graphics::SetQuality(5);
    Stand({216.5f, 80}, -73, -7);
    Shot("beach");
    Graphics::SetQuality(0);
    // The camera has not moved, so this shows the same view as the picture before at the lowest
    // quality.
    Shot("beach-low");
    Graphics::SetQuality(5);
    Stand({213, 100}, -35, -4);
    Shot("beach-site");
    Stand({250, 10}, -25, 22, 85);
    Shot("beach-island");
}

TEST_F(BeachTest, TheBuildingSiteIsLevel) {
    // 24 bearings at up to 12 from the middle are compared with the site's height, to within a
    // ten-thousandth.
    for (float bearing = 0; bearing < 360; bearing += 15)
        for (const float distance : {0.0f, 6.0f, 12.0f})
            EXPECT_NEAR(_terrain->HeightAt(BuildingSite + Euler(0, bearing, 0) * Axis::Forward * distance),
                        BuildingSite.y, 1e-4);
}

TEST_F(BeachTest, LeavesRoomInTheDrawingBudgets) {
    // The figure is a pointer to a member, so one loop serves both budgets. It returns the highest
    // value from five places in six directions, 30 pictures in all.
    const auto worst = [&](int quality, int RenderStatistics::*figure) {
        Graphics::SetQuality(quality);
        int most = 0;
        for (const Vec2& place : {Vec2(216, 80), Vec2(205, 109), Vec2(220, 170), Vec2(270, 210), Vec2(116, 80)})
            for (float yaw = 0; yaw < 360; yaw += 60) {
                Stand(place, yaw);
                // The statistics are read right after the picture that they belong to. Its small
                // size keeps the 30 captures quick.
                OffscreenRenderer().Capture({160, 90});
                most = std::max(most, OffscreenRenderer().Statistics().*figure);
            }
        return most;
    };
    // The lowest quality is held to a number of triangles and the highest to a number of draw
    // calls.
    EXPECT_LE(worst(0, &RenderStatistics::triangles), 32'000);
    EXPECT_LE(worst(5, &RenderStatistics::drawCalls), 110);
}

} // namespace
} // namespace mt::test
