/*
 * Plays building mode from the keyboard to the saved layout: placing, upgrading and removing
 * pieces, refusals with their notices, reloading, and the cost of drawing large bases. The tests
 * steer a player with keys, looks and taps, then check the outcome in two places, the BuildUnit
 * nodes in the scene and the containers in BuildModule. The two can differ, because a preview is a
 * BuildUnit as well and the plain interactions leave the containers as they were. The starter
 * house has 41 pieces, so totals in the tests that build beside it are 41 plus what was placed.
 */
#include "actors/player/FirstPersonControl.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "kit/minimap/WayNotifier.h"
#include "play/Builder.h"
#include "support/LargeBase.h"
#include "world/building/BuildInteractions.h"
#include "world/building/menu/BuildingShower.h"

namespace mt::test {
namespace {

using enum BuildPathBad;
using enum FurnIDEnum;

// Counts saved containers, which a preview does not add to. Use FindAll<BuildUnit> instead where a
// leftover preview has to show up, as the 41 and 42 checks do.
size_t SavedPieces() { return Rules<BuildModule>().GetContainers().size(); }
bool IsBuilding() { return (*BuildingShower::Current)->GetBuildingUIState() == BuildingUIState::Show; }

TEST(BuildingTest, TheStarterHouseIsFurnishedAndCanBeClimbed) {
    Builder game;
    EXPECT_EQ(Scene::FindAll<BuildUnit>().size(), 41u);
    EXPECT_EQ(Scene::FindAll<FurnUnit>().size(), 5u);
    EXPECT_EQ(SupportOf(*Furniture(furniture_sawmill)), PieceAt(11, Floor, 11));
    EXPECT_EQ(SupportOf(*Furniture(furniture_smelter)), PieceAt(11, 1.585f, 9));
    EXPECT_EQ(SupportOf(*Furniture(decor_table_wood)), PieceAt(11, Floor, 7));
    EXPECT_EQ(SupportOf(*Furniture(furniture_box_copper)), PieceAt(5, Floor, 3));
    EXPECT_TRUE(SupportOf(*Furniture(furniture_garden)));
    // The box has 15 stacks and 8 are filled, so 7 must be free.
    EXPECT_EQ(Rules<StoragesModule>().GetFreeStacksCount(Furniture(furniture_box_copper)->FurnitureId()), 15 - 8);

    game.WalkTo(At(13, 0, -2));
    game.LookAt(At(8, 1.5f, 8));
    Shot("base-outside");
    game.WalkTo(At(7, 0, 4));
    game.LookAt(At(7.5f, 1.4f, 10));
    Shot("base-inside");
    game.LookAt(Furniture(furniture_box_copper)->Owner());
    game.Press(Key::E);
    game.WaitUntil([] { return FindControl("TakeAll") != nullptr; }, 1);
    game.Press(Key::Escape);

    // The climb ends on the landing at 1.585, where the smelter stands. The last straight walk
    // then goes up to UpperFloor, 0.25 + 2.67 = 2.92 over the site. WalkStraightTo compares flat
    // distance only, so the height needs its own check at the end.
    game.ClimbToLanding();
    game.LookAt(Furniture(furniture_smelter)->Owner());
    EXPECT_EQ(*AbstractInteraction::CurrentSelected, Furniture(furniture_smelter)->Owner().Get<BoxInteraction>());
    game.Seconds(0.5f);
    Shot("base-smelter");
    game.Press(Key::E);
    game.WaitUntil([] { return FindControl("Repair/Complete") != nullptr; }, 1);
    game.Press(Key::Escape);
    game.WalkStraightTo(At(10.6f, 0, 11));
    EXPECT_NEAR(FindPlayer()->Position().y, At(0, UpperFloor, 0).y, 0.1f);
}

TEST(BuildingTest, FarFromTheSiteTheButtonShowsTheWayAndBuildModeEnds) {
    Builder game;
    game.Press(Key::B);
    EXPECT_FALSE(IsBuilding());
    EXPECT_TRUE(Scene::Find<WayNotifier>());
    game.ExpectNotice("goto_buildingSite");

    // At the site the same key does open the mode. Choosing a foundation adds its preview, the
    // 42nd BuildUnit, and backing away with S must end the mode and take the preview along, back
    // to 41.
    game.WalkTo(At(0, 0, 0), 22);
    game.Press(Key::B);
    game.Tap("build_found_1");
    game.Frames(1);
    EXPECT_EQ(Scene::FindAll<BuildUnit>().size(), 42u);
    game.Press(Key::S, 1.5f);
    EXPECT_FALSE(IsBuilding());
    EXPECT_EQ(Scene::FindAll<BuildUnit>().size(), 41u);
}

// The four wood pay exactly for a foundation, a wall and a second foundation on top of it, so the
// fourth attempt is refused for want of wood. The three planks pay for one upgrade.
TEST(BuildingTest, PiecesArePaidForUpgradedAndKept) {
    Builder game({{"res_wood", 4}, {"res_plank", 3}});
    game.StartBuilding();
    game.Tap("build_found_1");
    game.UseOn(At(-1, 6, 0));
    EXPECT_EQ(Carried("res_wood"), 4) << "in the air";
    Shot("build-blocked");
    game.UseOn(At(-1, 0, 1));
    game.Place("build_wall_1", At(-1, Floor, 0.3f));
    game.Seconds(1.1f);
    game.Tap("build_found_1");
    game.LookAt(At(-1, 2.4f, 0));
    Shot("build-preview");
    // Aiming at the wall near its top, at 2.4, hangs the new floor at UpperFloor. After the
    // restart its support must still be that wall, the piece at (-1, Floor, 0).
    game.UseOn(At(-1, 2.4f, 0));
    EXPECT_EQ(Carried("res_wood"), 0);
    game.UseOn(At(1, 0, 1));
    game.ExpectNotice("buildingUI_NotEnought");

    game.Tap("Tabs/Upgrade");
    game.LookAt(At(-1, Floor, 1.6f));
    Shot("build-upgrade");
    game.UseOn(At(-1, Floor, 1.6f));
    EXPECT_EQ(Carried("res_plank"), 0);
    // An upgrade is counted under the id of the level it reaches: two foundations were placed, and
    // raising one of them adds one build_found_2 without touching the count of build_found_1.
    EXPECT_EQ(TimesBuilt("build_found_1"), 2);
    EXPECT_EQ(TimesBuilt("build_found_2"), 1);
    game.StopBuilding();
    EXPECT_FALSE(IsBuilding());
    game.Seconds(0.6f);
    EXPECT_FALSE(PieceAt(-1, Floor, 1)->Look().SharedMaterial()->IsOutlined()) << "left while the level appeared";
    EXPECT_EQ(FindPlayer()->Require<FirstPersonControl>().CurrentMoveStyle(), FirstPersonControl::MoveStyle::Run);

    const auto describe = [] {
        std::vector<std::tuple<BuildPathBad, int, int, int, int, int>> pieces;
        for (const auto& piece : Scene::FindAll<BuildUnit>()) {
            // Scaling by 50 before rounding compares positions in steps of 0.02, so a height of
            // 2.92 becomes 146 and tiny float differences after loading rarely matter. The list is
            // not sorted, so the reload must also give the pieces back in the same order.
            const Vec3 at = piece->Owner().Position() * 50.0f;
            pieces.emplace_back(piece->GetEnumPath(), piece->GetLevel(), RoundToInt(at.x), RoundToInt(at.y),
                                RoundToInt(at.z), RoundToInt(piece->Owner().Angles().y));
        }
        return pieces;
    };
    const auto before = describe();
    game.Restart();
    EXPECT_EQ(describe(), before);
    // The 41 pieces of the house plus the foundation, the wall and the upper floor.
    EXPECT_EQ(SavedPieces(), 44u);
    EXPECT_EQ(PieceAt(-1, Floor, 1)->GetLevel(), 2);
    EXPECT_EQ(SupportOf(*PieceAt(-1, UpperFloor, 1)), PieceAt(-1, Floor, 0));
}

TEST(BuildingTest, AnUpgradeIsPaidWholeAndOnceAndEndsAtTheTopLevel) {
    Builder game({{"res_wood", 1}, {"res_plank", 3}, {"res_brick", 8}, {"res_beam", 2}, {"res_nails", 1}});
    const Vec3 spot = At(-1, Floor, 3);
    game.StartBuilding();
    game.Place("build_found_1", spot);
    game.Tap("Tabs/Upgrade");
    game.UseOn(spot);
    EXPECT_EQ(Carried("res_plank"), 3) << "the first level is still appearing";
    // The wait comes first because a level that is still appearing cannot be upgraded. The first
    // press spends the planks and reaches level 2; the second finds too few nails and must take
    // nothing, not even the bricks that are there.
    for (int press = 0; press < 2; ++press) {
        game.Seconds(1.1f);
        game.UseOn(spot);
    }
    game.ExpectNotice("buildingUI_NotEnought");
    EXPECT_EQ(Carried("res_brick"), 8);

    Rules<PlayerInventoryModule>().Add("res_nails", 3);
    // The refused press started no new level, so this loop can press at once. With 4 nails the
    // first press reaches level 3 and takes 4 of the 8 bricks. The second meets the top level, and
    // a wrong second charge would show as fewer than 4 bricks.
    for (int press = 0; press < 2; ++press) {
        game.UseOn(spot);
        game.Seconds(1.1f);
    }
    game.ExpectNotice("buildingUI_upgradeFull");
    EXPECT_EQ(PieceAt(-1, Floor, 3)->GetLevel(), 3);
    EXPECT_EQ(Carried("res_brick"), 4);
}

TEST(BuildingTest, LeavingAtOnceLeavesNoPreviewAndKeepsACrouch) {
    Builder game;
    game.WalkTo(At(-1, 0, 5));
    game.Press(Key::C);
    game.Press(Key::B);
    game.Seconds(0.5f);
    const Ref<BuildingShower> mode = *BuildingShower::Current;
    // Hides the mode from inside the toggle's own change event, so the piece is chosen and the
    // mode left within one tap. A preview created late would appear as a 42nd unit in one of the
    // next 20 frames.
    FindControl("build_wall_1")->Require<Toggle>().onChanged.Add(mode.Get(), [mode](bool) { mode->Hide(); });
    game.Tap("build_wall_1");
    for (int frame = 0; frame < 20; ++frame, game.Frames(1)) ASSERT_EQ(Scene::FindAll<BuildUnit>().size(), 41u);
    EXPECT_EQ(FindPlayer()->Require<FirstPersonControl>().CurrentMoveStyle(), FirstPersonControl::MoveStyle::Crouch);

    game.Press(Key::B);
    game.Frames(2);
    EXPECT_EQ(Scene::FindAll<BuildUnit>().size(), 42u) << "the choice is remembered";
}

TEST(BuildingTest, AStairOfOnesOwnLeadsUpToALanding) {
    Builder game({{"res_wood", 20}});
    game.StartBuilding();
    game.Place("build_found_1", At(-1, 0, 1));
    game.Place("build_found_1", At(-1, 0, 3));
    game.Place("build_found_1", At(-1, 0, -1));
    game.Place("build_halfwall_1", At(-1, Floor, -1.7f));
    game.Place("build_found_1", At(-1, 1.2f, -1.9f));
    game.Tap("build_stair_1");
    game.Tap("Fold");
    game.Seconds(0.5f);
    // Folding takes the cell out of reach, hence the throw, but the chosen stair stays in hand:
    // the next UseOn places it without another tap.
    EXPECT_ANY_THROW(game.Aim("build_stair_1"));
    game.UseOn(At(-1, Floor, 1.8f));
    // Six pieces were added to 41: three foundations, a half wall, the landing on it and the
    // stair.
    ASSERT_EQ(SavedPieces(), 47u);
    game.StopBuilding();
    game.Seconds(0.6f);
    Shot("base-own-stair");
    game.WalkStraightTo(At(-0.6f, 0, 3));
    game.WalkStraightTo(At(-0.6f, 0, -1));
    // The landing lies half a storey over the floor, 2.67 / 2 = 1.335, which is the same 1.585
    // over the site as the landing in the house.
    EXPECT_NEAR(FindPlayer()->Position().y, At(0, Floor + 1.335f, 0).y, 0.1f);
}

TEST(BuildingTest, RemovingAFloorDropsWhatHasNothingElseToRestOn) {
    Builder game({{"res_wood", 20}});
    game.StartBuilding();
    game.Place("build_found_1", At(-1, 0, 1));
    game.Place("build_found_1", At(1, 0, 1));
    game.Place("build_wall_1", At(-1, Floor, 0.3f));
    game.Place("build_found_1", At(-1, 2.4f, 0));
    game.Place("build_halfwall_1", At(-0.3f, Floor, 1));
    ASSERT_EQ(SavedPieces(), 46u);

    game.Tap("Tabs/Removal");
    game.LookAt(At(-1, Floor, 1.7f));
    Shot("build-removal");
    game.UseOn(At(-1, Floor, 1.7f));
    // Three of the 46 pieces go: the floor, the wall on it and the upper floor that hung on the
    // wall. The half wall stands on the edge at x = 0, shared with the neighbouring floor, so it
    // stays and that floor becomes its support.
    EXPECT_EQ(SavedPieces(), 43u);
    EXPECT_EQ(SupportOf(*PieceAt(0, Floor, 1)), PieceAt(1, Floor, 1));

    game.WalkTo(At(7, 0, 1));
    // This point is on the house floor centred at (5, 3), the one that carries the copper box. The
    // removal is refused and the count stays as it was.
    game.UseOn(At(5.7f, Floor, 3.6f));
    game.ExpectNotice("buildingUI_CantRemoveBuild");
    EXPECT_EQ(SavedPieces(), 43u);
}

TEST(BuildingTest, ThePlainInteractionsActWithoutSaving) {
    Builder game({{"res_wood", 2}, {"res_plank", 3}});
    game.StartBuilding();
    game.Place("build_found_1", At(-1, 0, 3));
    game.Place("build_found_1", At(-1, 0, 1));
    const auto piece = PieceAt(-1, Floor, 3);
    const auto other = PieceAt(-1, Floor, 1);
    // Switches off the interactions the pieces came with, leaving just those added below to act on
    // them.
    for (const auto& each : {piece, other})
        for (const auto& usual : each->Owner().GetAllInChildren<AbstractInteraction>()) usual->SetEnabled(false);

    auto& enquiry = piece->Owner().Add<UpgradeInteraction>();
    enquiry.Run(*FindPlayer());
    enquiry.SetEnabled(false);
    game.WaitUntil([] { return IsTextShown("Enought resources :)"); }, 12);
    auto& bound = piece->Owner().Add<BuildInteraction>();
    bound.Run(*FindPlayer());
    // Neither Run has taken planks: the first only reports that there are enough, and the second
    // leaves the work to the explicit Upgrade and Remove calls.
    EXPECT_EQ(Carried("res_plank"), 3);
    bound.Upgrade();
    EXPECT_EQ(piece->GetLevel(), 2);
    EXPECT_EQ(Carried("res_plank"), 0);
    bound.Remove();
    other->Owner().Add<RemoveInteraction>().Run(*FindPlayer());
    EXPECT_FALSE(piece || other);
    // Both pieces are gone from the scene, yet their containers remain: 41 + 2.
    EXPECT_EQ(SavedPieces(), 43u);
}

TEST(BuildingTest, ADamagedLayoutLoadsWhatItCan) {
    Game game({.prepare = [](SharedLogicCore& save) {
        // Four of six entries load. The unknown path 200 and the entry with level 0 are dropped;
        // levels 70 and -1 are brought to 3 and 1. The fourth entry names the dropped third as its
        // parent and still stands at its own coordinates. The last two name each other, so the
        // loop has to be cut: one becomes the root and the other is offset from it, (2, 0, 0) +
        // (1, Floor, 5) = (3, Floor, 5).
        save.Get<BuildModule>().SetContainers({
            {1, Floor, 1, 99, FoundWoodNew, 1, 0, 0, 0, 0, 70},
            {3, Floor, 1, 99, BuildPathBad{200}, 2, 0, 0, 0, 0, 1},
            {5, Floor, 1, 99, FoundWoodNew, 3, 0, 0, 0, 0, 0},
            {7, Floor, 1, 99, FoundWoodNew, 4, 3, 0, 0, 0, -1},
            {2, 0, 0, 99, FoundWoodNew, 5, 6, 0, 0, 0, 1},
            {1, Floor, 5, 99, FoundWoodNew, 6, 5, 0, 0, 0, 1},
        });
        save.Get<FurnitureModule>().SetContainers({{.ID = noUse}, {.ID = FurnIDEnum{200}}, {.ID = decor_barrel}});
    }});
    EXPECT_EQ(Scene::FindAll<BuildUnit>().size(), 4u);
    EXPECT_EQ(PieceAt(1, Floor, 1)->GetLevel(), 3);
    EXPECT_EQ(PieceAt(7, Floor, 1)->GetLevel(), 1);
    EXPECT_TRUE(PieceAt(3, Floor, 5));
    EXPECT_EQ(Scene::FindAll<FurnUnit>().size(), 1u);
}

/// The most that the main camera draws at the quality, looking round from each place.
int Worst(int quality, int RenderStatistics::*figure, std::initializer_list<Vec3> places) {
    // The quality and the camera's pose stay changed after the call, so callers set their own
    // before taking a shot.
    Graphics::SetQuality(quality);
    int most = 0;
    for (const Vec3& place : places) {
        // Quality 0 is sampled at eight headings, the others at three (0, 120 and 240). Five
        // places therefore cost 40 captures or 15.
        for (float yaw = 0; yaw < 360; yaw += quality == 0 ? 45 : 120) {
            Camera::Main()->Owner().SetPose({place, Euler(0, yaw, 0)});
            OffscreenRenderer().Capture({160, 90});
            most = std::max(most, OffscreenRenderer().Statistics().*figure);
        }
    }
    return most;
}

TEST(BuildingTest, FiveHundredPiecesKeepTheDrawingBudgets) {
    Game game({.prepare = BuildLargeBase});
    ASSERT_EQ(Scene::FindAll<BuildUnit>().size(), 500u);
    const auto places = {At(3, 2, 3), At(-7, 2, -9), At(15, 2, 13), At(15, 2, -9), At(-14, 2, 2)};
    EXPECT_LE(Worst(0, &RenderStatistics::triangles, places), 40'000);
    EXPECT_LE(Worst(5, &RenderStatistics::drawCalls, places), 150);
}

TEST(BuildingTest, TwoThousandPiecesKeepTheDrawingBudgets) {
    Game game({.prepare = BuildHugeBase});
    ASSERT_EQ(Scene::FindAll<BuildUnit>().size(), 2000u);
    const auto places = {At(13, 2, 13), At(-7, 2, -9), At(35, 2, 33), At(35, 2, -9), At(-14, 2, 12), At(-40, 8, -30)};
    // Beside the base and from afar, once its far squares have been merged at the change of quality. Inside it, the
    // near pieces keep all their detail, and more than this.
    Graphics::SetQuality(0);
    // The frame lets the change of quality take effect before anything is measured.
    game.Frames(1);
    EXPECT_LE(Worst(0, &RenderStatistics::triangles, {At(-14, 2, 12), At(-40, 8, -30)}), 40'000);
    EXPECT_LE(Worst(5, &RenderStatistics::drawCalls, places), 150);
    for (const int quality : {0, Graphics::HighestQuality}) {
        Graphics::SetQuality(quality);
        game.Frames(1);
        Node& eye = Camera::Main()->Owner();
        eye.SetPosition(At(-40, 8, -30));
        eye.LookAt(At(14, 2, 12));
        Shot(fmt::format("base-2000-far-q{}", quality));
        eye.SetPosition(At(-9, 2, -9));
        eye.LookAt(At(4, 2, 2));
        Shot(fmt::format("base-2000-near-q{}", quality));
    }
}

TEST(BuildingTest, EveryTabFitsInRussian) {
    Builder game({{"furniture_smelter", 1}}, LanguageType::ru);
    game.StartBuilding();
    Screen::SetSize({1024, 768});
    // The order matters: the smelter's cell is on the furniture tab, so that tab is tapped first.
    // Ending on Structures decides what the shot shows.
    for (const char* control :
         {"Tabs/Upgrade", "Tabs/Removal", "Tabs/Furniture", "furniture_smelter", "Tabs/Structures"}) {
        game.Tap(control);
        EXPECT_THAT(ClippedLabels(), testing::IsEmpty()) << control;
    }
    Shot("build-ru");
}

} // namespace
} // namespace mt::test
