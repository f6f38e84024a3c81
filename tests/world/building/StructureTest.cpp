/*
 * Builds small structures on a bare site and checks what holds them up, what they are rehung from
 * when a support goes, how they are drawn and where previews snap. Each piece is measured as it is
 * placed and hangs under its support in the scene tree, so the order in which a test puts its
 * pieces decides the first tree. Removing a piece or measuring the whole site then rearranges that
 * tree, and the tests read the result from parents, stability and the pieces left. Appearing,
 * merging and snapping need frames, which the driver runs.
 */
#include "app/Application.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "support/Driver.h"
#include "world/building/BuildUnit.h"
#include "world/building/Building.h"
#include "world/furniture/FurnUnit.h"

namespace mt::test {
namespace {

using enum BuildPathBad;

constexpr float Floor = 0.25f;
// A storey up: 2.67 is two half walls of the 1.335 that the preview cases use.
constexpr float UpperFloor = Floor + 2.67f;

/// A bare building site at the origin.
class StructureTest : public testing::Test {
protected:
    StructureTest() {
        RegisterGameComponents();
        Instantiate("Builds/Parts/Site");
    }

    // The pose is set before stability is calculated, because the piece finds its support from
    // where it stands. Pieces put earlier are not measured again here.
    static Ref<BuildUnit> Put(BuildPathBad path, Vec3 position, float yaw = 0) {
        auto piece = BuildUnit::Create(path);
        piece->Owner().SetPose({position, Euler(0, yaw, 0)});
        piece->InitVoid(1);
        piece->CalculateStability();
        return piece;
    }

    Driver game;
};

TEST_F(StructureTest, ARingOfFloorsCannotHoldItselfUp) {
    Put(FoundWoodNew, {1, Floor, 1});
    const auto wall = Put(WallWoodNew, {1, Floor, 0});
    // The four cells go round the corner at (2, 2). Only the first touches the wall; each of the
    // others is put beside the one before, and the last closes the ring next to the first.
    for (const Vec2& cell : {Vec2(1, 1), Vec2(1, 3), Vec2(3, 3), Vec2(3, 1)})
        EXPECT_GT(Put(FoundWoodNew, {cell.x, UpperFloor, cell.y})->GetStability(), 99);
    wall->Remove();
    // The upper floors still touch one another, but none reaches the ground any more, so of six
    // pieces only the ground floor is left.
    EXPECT_EQ(Scene::FindAll<BuildUnit>().size(), 1u);
}

TEST_F(StructureTest, ARoofIsRehungFromItsFarEnd) {
    Put(FoundWoodNew, {1, Floor, 1});
    const auto wall = Put(WallWoodNew, {1, Floor, 0});
    const auto first = Put(FoundWoodNew, {1, UpperFloor, 1});
    const auto middle = Put(FoundWoodNew, {1, UpperFloor, 3});
    const auto last = Put(FoundWoodNew, {1, UpperFloor, 5});
    Put(FoundWoodNew, {1, Floor, 5});
    // This wall comes after the roof, so the roof still hangs from the near wall, first to last,
    // when that one is removed.
    const auto farWall = Put(DoorWoodNew, {1, Floor, 6});
    ASSERT_TRUE(last->Owner().IsInside(first->Owner()));

    wall->Remove();
    ASSERT_TRUE(first && middle && last);
    // The chain is turned round: what hung under the first piece now carries it, starting from the
    // far wall.
    EXPECT_TRUE(first->Owner().IsInside(middle->Owner()));
    EXPECT_TRUE(middle->Owner().IsInside(farWall->Owner()));
    // Changing parents must not move a piece in the world.
    EXPECT_LT(glm::distance(first->Owner().Position(), Vec3(1, UpperFloor, 1)), 0.001f);
}

TEST_F(StructureTest, MeasuringTheWholeSiteFindsSupportsThatCameLater) {
    Put(FoundWoodNew, {1, Floor, 1});
    Put(WallWoodNew, {1, Floor, 0});
    for (const float z : {1.0f, 3.0f}) Put(FoundWoodNew, {1, UpperFloor, z});
    const auto far = Put(FoundWoodNew, {1, UpperFloor, 5});
    Put(FoundWoodNew, {1, Floor, 5});
    const auto prop = Put(WallWoodNew, {1, Floor, 6});
    // Taken while the only support is the wall at z = 0, two floors away; the prop at z = 6 was
    // put afterwards and has not been counted.
    const float before = far->GetStability();

    Scene::Find<Building>()->CalcStability();
    EXPECT_GT(far->GetStability(), before);
    EXPECT_TRUE(far->Owner().IsInside(prop->Owner()));
}

// As in a base that is loading: the floor comes a frame after the chest, and something lies on it.
TEST_F(StructureTest, FurnitureHangsUnderThePieceBelowItOnceTheBaseStands) {
    const auto chest = FurnUnit::Create(FurnIDEnum::furniture_box_wood, {{1, Floor, 1}});
    game.Frames(1);
    const auto floor = Put(FoundWoodNew, {1, Floor, 1});
    // A thin box from Floor to Floor + 0.04, on the building layer but without a piece of its own.
    // It lies between the chest and the floor and must not be taken for the chest's support.
    Node& mat = Node::Create("Mat");
    mat.SetLayer(Layer::Named("Building"));
    mat.SetPosition({1, Floor + 0.02f, 1});
    mat.Add<BoxCollider>().SetSize({1, 0.04f, 1});
    game.Frames(3);
    EXPECT_EQ(chest->Owner().Parent(), &floor->Owner());
}

TEST_F(StructureTest, PiecesBuiltAtDifferentFrameRatesAreDrawnTogether) {
    // The time scale changes how much game time a frame covers, so the two pieces go through their
    // appearance in different steps. Whatever those steps were, the finished materials must be
    // equal.
    const auto materialOfUpgraded = [&](float x, float timeScale) {
        const auto piece = Put(FoundWoodNew, {x, Floor, 1});
        Time::SetScale(timeScale);
        piece->Build();
        game.WaitUntil([&] { return piece->IsCompleteBuilding(); }, 2);
        return piece->Look().SharedMaterial()->Fingerprint();
    };
    EXPECT_EQ(materialOfUpgraded(1, 1), materialOfUpgraded(3, 1.7f));
}

TEST_F(StructureTest, BuiltPiecesAreMergedOnceTheyHaveAppearedAndComeApartAtARemoval) {
    Graphics::SetQuality(0);
    Node& site = Scene::Find<Building>()->Owner();
    // Gives the triangle count of each merged mesh under the site, so an empty list means that the
    // pieces are drawn singly.
    const auto merged = [&] {
        std::vector<int> triangles;
        for (const Ref<MeshRenderer>& renderer : site.GetAllInChildren<MeshRenderer>())
            if (renderer->Owner().Name() == "Merged") triangles.push_back(renderer->GetMesh()->TriangleCount());
        return triangles;
    };
    // Turned as at home, where the floorboards run along the site.
    constexpr float Turn = 200.5529f;
    site.SetAngles({0, Turn, 0});
    const auto left = Put(FoundWoodNew, site.ToWorld({1, Floor, 1}), Turn);
    const auto right = Put(FoundWoodNew, site.ToWorld({3, Floor, 1}), Turn);
    for (const auto& piece : {left, right}) piece->Build();
    // Long enough for merging to have happened if it did not wait for the pieces to finish
    // appearing.
    game.Frames(2);
    EXPECT_THAT(merged(), testing::IsEmpty());
    game.WaitUntil([&] { return left->IsCompleteBuilding() && right->IsCompleteBuilding(); }, 2);
    game.Frames(1);
    // Side by side and alike: one box.
    EXPECT_EQ(merged(), std::vector{12});
    right->Remove();
    // The merged mesh goes within the call to Remove, as it would still show the removed piece.
    // The next frame makes a new one from the piece that is left.
    EXPECT_THAT(merged(), testing::IsEmpty());
    game.Frames(1);
    EXPECT_EQ(merged(), std::vector{12});
}

TEST_F(StructureTest, PreviewsSnapToTheAnchorThatIsLookedAt) {
    Put(FoundWoodNew, {1, Floor, 1});
    Put(FoundWoodNew, {1, Floor, 3});
    Put(HalfWallWoodNew, {1, Floor, 4});
    Put(DoorWoodNew, {2, Floor, 3}, 90);
    Node& eye = Node::Create("Eye").Add<Camera>().Owner();
    eye.SetPosition({1, 2, -2});

    // An empty place means that the preview must find no footing. Floors sit at odd coordinates
    // and walls on the edges between them. Where the nearest edge is taken, another is chosen: the
    // aim at (1.8, 3.1) is closest to the door at x = 2, so the wall goes to the edge at z = 2.
    const struct {
        const char* what;
        BuildPathBad path;
        Vec3 aim;
        std::optional<Vec3> place;
        float yaw = 0;
    } cases[] = {
        {"a floor on the ground", FoundWoodNew, {-2.5f, 0, 3.5f}, Vec3(-3, Floor, 3)},
        {"no floor on a floor", FoundWoodNew, {1, Floor, 1}, {}},
        {"no floor off the site", FoundWoodNew, {-9.5f, 0, 1}, {}},
        {"a landing on a half wall", FoundWoodNew, {1, 1.2f, 4}, Vec3(1, Floor + 1.335f, 3)},
        {"a wall on the nearest edge", WindowWoodNew, {1.1f, Floor, 0.4f}, Vec3(1, Floor, 0)},
        {"a wall on a wall", HalfWallWoodNew, {1, 1.4f, 4}, Vec3(1, Floor + 1.335f, 4)},
        {"no wall in a doorway", WallWoodNew, {1.8f, Floor, 3.1f}, Vec3(1, Floor, 2)},
        {"no wall on the ground", WallWoodNew, {-3, 0, 3}, {}},
        {"a stair that climbs away", StairWoodNew, {1, Floor, 0.3f}, Vec3(1, Floor, 0), 180},
    };
    for (const auto& [what, path, aim, place, yaw] : cases) {
        SCOPED_TRACE(what);
        // The eye is turned before the preview exists, so its first frame already sees the right
        // aim.
        eye.LookAt(aim);
        const auto preview = BuildUnit::Create(path);
        game.Frames(2);
        EXPECT_EQ(preview->GetStabilityUnit().IsStable(), place.has_value());
        if (place) {
            EXPECT_LT(glm::distance(preview->Owner().Position(), *place), 0.001f);
            // Compared as a difference of angles, so that 180 and -180 count as the same heading.
            EXPECT_NEAR(DeltaAngle(preview->Owner().Angles().y, yaw), 0, 0.01f);
        }
        // Removed so that it cannot be in the way of the next case's preview.
        preview->Owner().Destroy();
    }
}

} // namespace
} // namespace mt::test
