/*
 * Drives a developer scene of a building site with simulated keys and taps, and checks how pieces
 * are placed, upgraded and brought down, how a field of colliders is laid and how a raft takes
 * barrels. Site points are given in the local space of the Building's owner, and pieces are found
 * by where they stand. Input is followed by a few frames before most checks, since its effect may
 * show only then. References to nodes double as signs of life: they test false once the node is
 * gone.
 */
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Gizmos.h"
#include "engine/ui/Ui.h"
#include "support/Game.h"
#include "support/Shot.h"
#include "world/building/Building.h"
#include "world/building/early/Flourishes.h"
#include "world/building/early/PrePlacing.h"
#include "world/building/early/Stability.h"

namespace mt::test {
namespace {

class EarlyBuilding : public Game {
public:
    EarlyBuilding() : Game({.scene = "Dev/EarlyBuilding", .developer = true}) {}

    /// A point of the building site, in the world.
    static Vec3 At(float x, float y, float z) { return Scene::Find<Building>()->Owner().ToWorld({x, y, z}); }

    // Passes over pre-build pieces, so an empty result means that nothing is built there even if a
    // preview hovers at the point. The piece's origin must lie within 0.01 of the point; a spot
    // elsewhere on its surface finds nothing.
    static Ref<Node> PieceAt(Vec3 point) {
        for (const auto& piece : Scene::FindAll<Stability>())
            if (!piece->GetIsPreBuild() && glm::distance(piece->Owner().Position(), point) < 0.01f)
                return piece->Owner();
        return {};
    }

    /// The scene's own buttons lie over the HUD's: none may hide another, nor cover the edge of one.
    static std::vector<std::string> CrowdedControls() {
        std::vector<std::string> crowded = OverlappingControls();
        for (const Ref<Control>& control : Scene::FindAll<Control>()) {
            // Only the centre is probed. A hit on something outside every control is not counted,
            // so what gets reported is one control lying under another.
            const Ref<Node> top = Pointers::TopHitAt(control->GetRect().ScreenCenter());
            if (!Pointers::Reaches(control->Owner()) && top && top->GetInParents<Control>())
                crowded.push_back(fmt::format("{} under {}", control->Owner().Path(), top->Path()));
        }
        return crowded;
    }

    // Counts only direct children of the scene's top node, so an effect parented to a piece would
    // be missed.
    static long Effects() {
        return std::ranges::count_if(Scene::Top().Children(),
                                     [](const Ref<Node>& node) { return node->Name() == "Crumble"; });
    }
};

TEST(EarlyBuildingTest, PiecesArePlacedUpgradedAndFallWithTheirSupport) {
    EarlyBuilding game;
    EXPECT_TRUE(Gizmos::IsShown());
    const auto& ground = Scene::Find<Building>()->Owner().Require<Stability>();

    game.Tap("Pieces/Found");
    game.LookAt(EarlyBuilding::At(-1, 0, -1));
    game.Frames(2);
    ASSERT_FALSE(EarlyBuilding::PieceAt(EarlyBuilding::At(-1, 0.25f, -1)));
    game.Press(Key::F);
    game.Frames(2);
    const Ref<Node> built = EarlyBuilding::PieceAt(EarlyBuilding::At(-1, 0.25f, -1));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->Name(), "FoundWood1");
    EXPECT_EQ(built->Parent().Get(), &ground.Owner());
    // The figures checked in this test halve with each step away from the ground: 100 for the
    // ground, 50 for a floor on it, 25 for the wall.
    EXPECT_FLOAT_EQ(built->Require<Stability>().GetStability(), 50);
    EXPECT_EQ(ground.GetStability(), 100);

    game.LookAt(EarlyBuilding::At(-1, 0.3f, 0.9f));
    Shot("early_building");
    EXPECT_THAT(EarlyBuilding::CrowdedControls(), testing::IsEmpty());

    // The upgrade shows at (-3, 3), not at the piece just built at (-1, -1), which has to outlast
    // the rest of the test.
    const Vec3 upgraded = EarlyBuilding::At(-3, 0.25f, 3);
    game.Press(Key::U);
    game.Frames(3);
    const Ref<Node> next = EarlyBuilding::PieceAt(upgraded);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Name(), "FoundWood2");
    EXPECT_EQ(next->Parent().Get(), &ground.Owner());
    EXPECT_FLOAT_EQ(next->Require<Stability>().GetStability(), 50);
    // The ground carries a Stability too and so counts as one of the five. Previews are filtered
    // out because they carry the same component.
    EXPECT_EQ(
        std::ranges::count_if(Scene::FindAll<Stability>(), [](const auto& piece) { return !piece->GetIsPreBuild(); }),
        5)
        << "the ground, three floors and a wall";

    // Taken before the key is pressed, since afterwards the wall can no longer be looked up by its
    // place.
    const Ref<Node> wall = EarlyBuilding::PieceAt(EarlyBuilding::At(3, 0.25f, 4));
    ASSERT_TRUE(wall);
    EXPECT_FLOAT_EQ(wall->Require<Stability>().GetStability(), 25);
    game.Press(Key::X);
    EXPECT_FALSE(wall) << "it had nothing else to rest on";
    EXPECT_FALSE(EarlyBuilding::PieceAt(EarlyBuilding::At(3, 0.25f, 3)));
    // One effect for the floor and one for the wall that fell with it.
    EXPECT_EQ(EarlyBuilding::Effects(), 2);
    game.Press(Key::X);
    EXPECT_EQ(EarlyBuilding::Effects(), 2) << "the floor has gone already";
    game.Seconds(6);
    EXPECT_EQ(EarlyBuilding::Effects(), 0);
    // Neither of these floors rested on the one removed, so both must still stand.
    EXPECT_TRUE(built && next);
}

TEST(EarlyBuildingTest, TheFieldIsLaidAfreshAtEachTap) {
    EarlyBuilding game;
    const Node& field = *Scene::Top().Find("Field");
    const auto cells = [&] { return field.GetAllInChildren<BoxCollider>().size(); };
    ASSERT_EQ(cells(), 0u);
    game.Tap("LayField");
    EXPECT_EQ(cells(), 12u);
    // Kept by value, because the cell it is read from is replaced by the second tap.
    const Vec3 corner = field.Children().back()->Position();
    game.Tap("LayField");
    // With the old cells still present, the count would read 24 instead of 12.
    game.Frames(1);
    EXPECT_EQ(cells(), 12u) << "the old cells give way";
    EXPECT_TRUE(Near(field.Children().back()->Position(), corner));
}

TEST(EarlyBuildingTest, ATouchPutsABarrelOnTheRaftWhereThereIsRoom) {
    EarlyBuilding game;
    const Ref<Node> raft = Scene::FindTagged("MainRaft");
    // Barrels are told apart from the rest of the raft by their SimpleRotator, so the count
    // depends on each having exactly one.
    const auto barrels = [&] { return raft->GetAllInChildren<SimpleRotator>().size(); };
    game.Tap("RaftPanel/Barrel");
    game.LookAt(raft->Position());
    game.Frames(2);
    Shot("early_building_raft");
    EXPECT_THAT(EarlyBuilding::CrowdedControls(), testing::IsEmpty());
    // LookAt has turned the view to the raft, so a touch in the middle of the screen falls on it.
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    game.TapAt(middle);
    game.Frames(2);
    ASSERT_EQ(barrels(), 1u);
    game.TapAt(middle);
    game.Frames(2);
    EXPECT_EQ(barrels(), 1u) << "the first is in the way";

    // Room enough there, but the touch that switches the placer off is meant for the toggle.
    game.LookAt(raft->ToWorld({0.9f, 0, 1.4f}));
    game.Frames(2);
    // Shows that the placer finds the new spot good. Otherwise the unchanged count below could
    // come from a lack of room rather than from the toggle.
    ASSERT_EQ(Scene::Top().Find("Placer")->Require<PrePlacing>().GetStability(), 100);
    game.Tap("RaftPanel/Barrel");
    game.Frames(2);
    EXPECT_EQ(barrels(), 1u);
}

} // namespace
} // namespace mt::test
