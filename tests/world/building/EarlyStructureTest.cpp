/*
 * Puts early building pieces on a slab of ground and checks how they find a support, how firmly
 * they stand and what becomes of them when that support is destroyed or upgraded. A piece is
 * measured as it is put down and then hangs in the scene tree under its support, so the tests read
 * both a stability value and a parent. Calls that act at once are checked without running a frame;
 * effects, upgrades and blending are stepped through the driver. The last tests cover a fresh
 * piece's blend, the cell arithmetic of a grid and the laying out of a field of cells.
 */
#include "app/Application.h"
#include "engine/base/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "support/Driver.h"
#include "world/building/early/Grid.h"
#include "world/building/early/Stability.h"

namespace mt::test {
namespace {

// Height at which pieces are put, above the ground box, whose top face is at -0.1 + 0.2 / 2 = 0.
constexpr float Floor = 0.25f;

/// Level ground that always stands, at the origin.
class EarlyStructureTest : public testing::Test {
protected:
    EarlyStructureTest() {
        RegisterGameComponents();
        // The template has to be provided before it is instantiated by name below.
        Resources::Provide("Ground", R"({ "layer": "Ground", "components": {
            "Stability": { "_isImmortal": true, "_buildingLayers": [], "_contacts": [] },
            "BoxCollider": { "center": [0, -0.1, 0], "size": [20, 0.2, 20] } } })");
        ground = Instantiate<Stability>("Ground");
    }

    // Measures the piece at once against what already stands, so a support must be put before
    // whatever is to rest on it.
    Ref<Stability> Put(std::string_view piece, Vec3 position, float yaw = 0) {
        auto& placed =
            Instantiate<Stability>(fmt::format("Builds/PreBuilds/{}", piece), Pose{position, Euler(0, yaw, 0)});
        placed.CalculateStability();
        return placed;
    }

    // Counts direct children of the top node only; an effect hung deeper in the tree would be
    // missed.
    static long Effects() {
        return std::ranges::count_if(Scene::Top().Children(),
                                     [](const Ref<Node>& node) { return node->Name() == "Crumble"; });
    }

    // Declared ahead of the handle, so the driver is built before the constructor body runs and
    // outlives the handle.
    Driver game;
    Ref<Stability> ground;
};

TEST_F(EarlyStructureTest, TheGroundStandsWhateverTouchesIt) {
    // The value is spoiled first, so the 100 below can only come from the new calculation.
    ground->SetStability(0);
    ground->CalculateStability(true);
    EXPECT_EQ(ground->GetStability(), 100);
    const auto floor = Put("FoundWood1", {1, Floor, 1});
    // Half of the ground's 100; a wall on this floor gets half again, 25, in the tests below.
    EXPECT_EQ(floor->GetStability(), 50);
    EXPECT_EQ(floor->GetParent().Get(), &ground->Owner());
    EXPECT_EQ(ground->GetStability(), 100);
}

TEST_F(EarlyStructureTest, DestroyingTwiceRemovesOnceAndLeavesOneEffectEach) {
    const auto floor = Put("FoundWood1", {1, Floor, 1});
    const auto wall = Put("WallFabrick1", {1, Floor, 2});
    ASSERT_TRUE(wall->Owner().IsInside(floor->Owner()));
    EXPECT_EQ(wall->GetStability(), 25);

    auto& destroying = floor->Owner().Require<Destroying>();
    destroying.Destroy();
    // No frame runs between the two calls, so the second meets a piece whose destruction has just
    // been asked for and must not add a third effect.
    destroying.Destroy();
    EXPECT_FALSE(floor);
    EXPECT_FALSE(wall) << "it rested on nothing else";
    // One for the floor and one for the wall that went with it.
    EXPECT_EQ(Effects(), 2);
    game.Seconds(5.5f);
    EXPECT_EQ(Effects(), 0);
}

TEST_F(EarlyStructureTest, WhatRestsOnANeighbourTooIsRehungFromIt) {
    const auto near = Put("FoundWood1", {1, Floor, 1});
    const auto far = Put("FoundWood1", {1, Floor, 3});
    // It stands on the edge between them, and of two supports alike takes the one felt later.
    const auto wall = Put("WallFabrick1", {1, Floor, 2});
    ASSERT_EQ(wall->GetParent().Get(), &near->Owner());

    near->Owner().Require<Destroying>().Destroy();
    ASSERT_TRUE(wall);
    // The wall moves within the call to Destroy, and as the far floor also stands at 50 it keeps
    // its 25.
    EXPECT_EQ(wall->GetParent().Get(), &far->Owner());
    EXPECT_EQ(wall->GetStability(), 25);
    EXPECT_EQ(Effects(), 1);
}

TEST_F(EarlyStructureTest, AnUpgradeTakesOverWhatRestsOnThePiece) {
    const auto floor = Put("FoundWood1", {1, Floor, 1});
    const auto wall = Put("WallFabrick1", {1, Floor, 2});
    auto& upgrading = floor->Owner().Require<Upgrading>();
    upgrading.UpgradeBuild();
    // Asked for again before a frame has passed, the upgrade must still leave a single new floor.
    upgrading.UpgradeBuild();
    game.Frames(3);
    EXPECT_FALSE(floor);
    const auto levels = Scene::FindAll<Upgrading>();
    ASSERT_EQ(levels.size(), 2u) << "the wall, and one floor of the second level";
    // Taking the first element relies on the new floor being listed ahead of the wall that hangs
    // under it.
    const Node& next = levels[0]->Owner();
    EXPECT_EQ(next.Name(), "FoundWood2");
    EXPECT_EQ(next.Parent().Get(), &ground->Owner());
    EXPECT_LT(glm::distance(next.Position(), Vec3(1, Floor, 1)), 1e-4f);
    EXPECT_EQ(next.Require<Stability>().GetStability(), 50);
    EXPECT_TRUE(wall->Owner().IsInside(next));
}

TEST_F(EarlyStructureTest, AFreshPieceBlendsInOverASecondAndGoesTheFrameAfter) {
    Resources::Provide("Fresh", R"({ "components": {
        "MeshRenderer": { "material": { "shader": "Unlit" } }, "PretyBuilder": {} } })");
    Node& fresh = Instantiate("Fresh");
    const auto blend = [&] { return fresh.Require<MeshRenderer>().OwnMaterial()->GetFloat("_preBuildBlend"); };
    game.Seconds(0.5f);
    EXPECT_NEAR(blend(), 0.5f, 0.05f);
    // Goes frame by frame to stop on the very frame where the blend reaches 1. The cap of one
    // second's frames ends the loop if it never does.
    for (int frame = 0; blend() < 1 && frame < Driver::FramesPerSecond; ++frame) game.Frames(1);
    ASSERT_EQ(blend(), 1);
    EXPECT_TRUE(fresh.IsActive());
    game.Frames(1);
    EXPECT_FALSE(fresh.IsActive());
}

TEST_F(EarlyStructureTest, AGridCountsCellsFromItsLeastCorner) {
    const Grid grid{
        .X = 3, .Y = 2, .Z = 4, .CellSizeX = 2, .CellSizeY = 1, .CellSizeZ = 0.5f, .StartPoint = {1, 0, -1}};
    // Indices round down, not toward zero: x = 0.9 is (0.9 - 1) / 2 = -0.05 cells from the corner
    // and lands in cell -1. They are not clamped to the grid either: x = 8 gives 3.5, so cell 3,
    // though a width of 3 ends at cell 2.
    const std::pair<Vec3, IVec3> indices[] = {
        {{1, 0, -1}, {0, 0, 0}},    {{2.99f, 0.99f, -0.51f}, {0, 0, 0}},
        {{3, 1, -0.5f}, {1, 1, 1}}, {{0.9f, -0.1f, -1.1f}, {-1, -1, -1}},
        {{8, 5, 1}, {3, 5, 4}},
    };
    for (const auto& [point, index] : indices) EXPECT_EQ(grid.GetIdx(point), index);

    // A middle is the corner plus index and a half cells: for x index 1, 1 + 1.5 * 2 = 4, and for
    // z index -1, -1 - 0.5 * 0.5 = -1.25.
    const std::pair<IVec3, Vec3> middles[] = {
        {{0, 0, 0}, {2, 0.5f, -0.75f}},
        {{1, 2, -1}, {4, 2.5f, -1.25f}},
    };
    for (const auto& [index, middle] : middles) EXPECT_EQ(grid.GetWorldPositionFrom(index), middle);
    // A point is snapped to the middle of its own cell: z = 0.3 is 2.6 cells in, so cell 2, whose
    // middle is -1 + 2.5 * 0.5 = 0.25.
    EXPECT_EQ(grid.GetWorldPositionFrom(Vec3(3.5f, 0.2f, 0.3f)), Vec3(4, 0.5f, 0.25f));
}

TEST_F(EarlyStructureTest, AFieldOfCellsIsLaidOutAfresh) {
    Resources::Provide("Field", R"({ "position": [10, 0, 0], "rotation": [0, 90, 0],
        "components": { "BuildingPlace": { "_width": 2, "_height": 3, "_segmentSize": [2, 1, 3] } } })");
    Resources::Provide("Flat", R"({ "components": { "BuildingPlace": { "_height": 0 } } })");
    Node& field = Instantiate("Field");
    auto& place = field.Require<BuildingPlace>();
    place.Generate();
    // The second run must replace the first one's cells: 2 * 3 = 6 remain, not 12.
    place.Generate();
    ASSERT_EQ(field.ChildCount(), 6);
    const Ref<Node> cell = field.Find("Cell_2_1");
    ASSERT_TRUE(cell);
    // Two rows to the right, which is -Z here, and one column ahead.
    EXPECT_LT(glm::distance(cell->Position(), Vec3(13, 0, -4)), 1e-4f);
    EXPECT_EQ(cell->Require<BoxCollider>().Size(), Vec3(2, 1, 3));

    Node& flat = Instantiate("Flat");
    // With a height of 0 there are no cells to make, but the old child must still be cleared away.
    Node::Create("Old", flat);
    flat.Require<BuildingPlace>().Generate();
    EXPECT_EQ(flat.ChildCount(), 0);
}

} // namespace
} // namespace mt::test
