/*
 * Plays the placing, use and removal of furniture through the building menu, mostly on the home
 * site. What the player carries is the main evidence: a placed piece leaves the pockets, a refused
 * one stays in them and a removed one comes back. FurnitureModule and StoragesModule are read
 * beside it to show that the records follow the scene. Restarts drop the scene's nodes, so pieces
 * are looked up again after them. The chosen tab and item outlast a use, and several steps rely on
 * that.
 */
#include "actors/IIslandObject.h"
#include "app/Arrival.h"
#include "engine/base/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "play/Builder.h"
#include "rules/design/Definitions.h"
#include "rules/design/IslandMap.h"
#include "rules/world/IslandObjectsModule.h"
#include "world/building/Building.h"

namespace mt::test {
namespace {

using enum FurnIDEnum;

/// Drags a stack from the pockets into the chest.
void Store(Game& game, const FurnUnit& chest, std::string_view item) {
    // The window must be closed again before the next step, as the game goes on with taps and keys
    // of its own. The final check holds only if the item lay in a single stack, since one stack is
    // dragged.
    OpenByUsing(game, chest);
    game.Drag(Pocket(item), "Other/List/View/Content/Cell0");
    game.Press(Key::Escape);
    EXPECT_EQ(Carried(item), 0);
}

TEST(FurnitureTest, AChestIsTurnedPlacedAndOnlyRemovedEmpty) {
    Builder game({{"res_wood", 1}, {"furniture_box_wood", 1}, {"decor_chair_wood", 2}, {"res_rope", 1}});
    game.StartBuilding();
    game.Place("build_found_1", At(-1, 0, 3));
    game.Tap("Tabs/Furniture");
    game.Tap("furniture_box_wood");
    game.UseOn(At(1.5f, 0, 3.5f));
    EXPECT_EQ(Carried("furniture_box_wood"), 1) << "it needs a floor";
    // Turns the piece before it is placed; the angle is checked after the restart.
    game.Press(Key::R);
    game.LookAt(At(-0.5f, Floor, 2.5f));
    Shot("build-furniture");
    game.UseOn(At(-0.5f, Floor, 2.5f));
    game.Tap("decor_chair_wood");
    game.UseOn(At(-0.5f, Floor, 2.5f));
    // The second try aims at the very spot the chest has taken, so both chairs must still be in
    // the pockets.
    EXPECT_EQ(Carried("decor_chair_wood"), 2) << "the chest is there";

    // A save while there is a preview must leave that out.
    SaveBuilds();
    game.Restart();
    // Five pieces belong to the starting site and the sixth is the chest. A saved preview of the
    // chair would make seven.
    ASSERT_EQ(Scene::FindAll<FurnUnit>().size(), 6u);
    const auto chest = Furniture(furniture_box_wood);
    // Only the remainder within a quarter turn is compared, so the way the floor itself faces
    // doesn't matter: 45 and 135 both give 45.
    EXPECT_NEAR(Repeat(chest->Owner().LocalAngles().y, 90), 45, 0.01f);
    // Kept as a number, because the chest is gone by the time its storage is looked for.
    const int storage = chest->FurnitureId();
    game.WalkTo(At(-1, 0, 5), 0.3f);
    Store(game, *chest, "res_rope");

    game.StartBuilding();
    game.Tap("Tabs/Removal");
    game.UseOn(At(-0.55f, 0.6f, 2.55f));
    game.ExpectNotice("buildingUI_ChestNotEmpty");
    game.StopBuilding();
    OpenByUsing(game, *chest);
    game.Tap("TakeAll");
    game.Seconds(1);
    EXPECT_EQ(Carried("res_rope"), 1);
    game.StartBuilding();
    // The Removal tab isn't tapped again: the choice made before building was stopped still holds.
    // The same aim that was refused now succeeds, as the chest is empty.
    game.UseOn(At(-0.55f, 0.6f, 2.55f));
    EXPECT_FALSE(chest);
    EXPECT_FALSE(Rules<StoragesModule>().Contains(storage));
    EXPECT_EQ(Carried("furniture_box_wood"), 1);
    EXPECT_EQ(Rules<FurnitureModule>().GetContainers().size(), 5u);
}

TEST(FurnitureTest, OnlyASpotThatIsOnTakesFurniture) {
    Builder game({{"res_wood", 1}, {"furniture_box_wood", 1}});
    game.StartBuilding();
    const Vec3 spot = At(-0.5f, Floor, 2.5f);
    game.Place("build_found_1", At(-1, 0, 3));
    // Inactive nodes are included so that no anchor of the floor is overlooked and left on.
    const auto spots = PieceAt(-1, Floor, 3)->Owner().GetAllInChildren<FurnAnchor>(Inactive::Include);
    for (const Ref<FurnAnchor>& each : spots) each->SetEnabled(false);
    game.Furnish("furniture_box_wood", spot);
    EXPECT_EQ(Carried("furniture_box_wood"), 1);
    for (const Ref<FurnAnchor>& each : spots) each->SetEnabled(true);
    // Same item and same spot as in the refused try, so the anchors being on is the only thing
    // that differs.
    game.UseOn(spot);
    EXPECT_EQ(Carried("furniture_box_wood"), 0);
}

TEST(FurnitureTest, AnUpgradedFloorTakesWhatItRefusedBefore) {
    Builder game({{"res_wood", 1}, {"res_plank", 3}, {"furniture_stonecutter", 1}});
    game.StartBuilding();
    const Vec3 spot = At(-1, Floor, 3);
    game.Place("build_found_1", spot);
    game.Tap("Tabs/Furniture");
    game.Tap("furniture_stonecutter");
    game.UseOn(spot);
    EXPECT_EQ(Carried("furniture_stonecutter"), 1);
    game.Seconds(1);
    game.Tap("Tabs/Upgrade");
    game.UseOn(spot);
    game.Tap("Tabs/Furniture");
    // The stonecutter is still the chosen item from the first try; only the tab has to be opened
    // again.
    game.UseOn(spot);
    game.Tap("Tabs/Structures");
    EXPECT_EQ(Carried("furniture_stonecutter"), 0);
    EXPECT_EQ(Rules<FurnitureModule>().GetContainersCount(furniture_stonecutter), 1);
}

TEST(FurnitureTest, TheSmelterLooksWholeOnceRepairedAndIsOnlyRemovedIdle) {
    const ItemCounts goods{{"quest_bellows", 1}, {"res_stone", 15}, {"res_plank", 5}};
    Builder game(goods);
    // Added apart from the goods, because the loop over them drags each one into the repair
    // window, where the ore has no place.
    Rules<PlayerInventoryModule>().Add("res_ore_copper", 2);
    const auto smelter = Furniture(furniture_smelter);
    const auto look = smelter->Owner().GetInChildren<MeshRenderer>();
    // The mesh before the repair, kept to show that the look changes with it.
    const MeshPtr broken = look->GetMesh();
    // Leaves building mode on, so a caller that goes on to use the smelter must stop building
    // first. The aim is the centre of the collider.
    const auto tryToRemove = [&] {
        game.Press(Key::B);
        game.Tap("Tabs/Removal");
        game.UseOn(smelter->Owner().Require<Collider>().GetBounds().Center());
    };
    game.ClimbToLanding();
    tryToRemove();
    ASSERT_TRUE(smelter) << "it is broken";
    game.StopBuilding();

    OpenByUsing(game, *smelter);
    // Each repair slot bears the id of the item it takes, so one id names both ends of the drag.
    for (const auto& [id, count] : goods) game.Drag(Pocket(id), id);
    game.Tap("Complete");
    game.Seconds(0.5f);
    EXPECT_NE(look->GetMesh(), broken);
    Shot("base-smelter-repaired");

    OpenByUsing(game, *smelter);
    // Ore in the input is enough to count as working, and the removal is refused until it has been
    // dragged out again.
    game.Drag(Pocket("res_ore_copper"), "Input");
    game.Press(Key::Escape);
    tryToRemove();
    game.ExpectNotice("buildingUI_FactoryIsWorking");
    game.StopBuilding();

    OpenByUsing(game, *smelter);
    game.Drag("Input", "Pockets/Cell9");
    game.Press(Key::Escape);
    tryToRemove();
    EXPECT_FALSE(smelter);
    EXPECT_EQ(Carried("furniture_smelter"), 1);
    // Shows that the removal is in the save too, and that the starting smelter does not come back.
    game.Restart();
    EXPECT_FALSE(Furniture(furniture_smelter));
}

TEST(FurnitureTest, TheOtherStarterFurnitureOpensFromWhereOneCanStand) {
    Builder game;
    // Each entry holds the piece, a place to stand and a control that its window must show, so a
    // wrong window would be noticed as well.
    for (const auto& [id, from, control] : {std::tuple{furniture_box_copper, At(7, 0, 3), "TakeAll"},
                                            {furniture_garden, At(7, 0, 8.6f), "Input"},
                                            {furniture_sawmill, At(9, 0, 11), "Complete"}}) {
        SCOPED_TRACE(NameOf(id));
        game.WalkTo(from);
        OpenByUsing(game, *Furniture(id));
        EXPECT_TRUE(FindControl(control));
        game.Press(Key::Escape);
    }
}

TEST(FurnitureTest, NoneIsPlacedPastItsLimitOrRemovedIntoFullPockets) {
    Builder game({{"furniture_campfire", 4}});
    game.StartBuilding();
    // Three of the four find room under the limit. The last is refused with the notice, which
    // leaves one in the pockets.
    for (const Vec3& spot : {At(1, 0, 5), At(-3, 0, 5), At(-1, 0, 7), At(-1, 0, 3)})
        game.Furnish("furniture_campfire", spot);
    game.ExpectNotice("BuildingUI_LimitReached");
    EXPECT_EQ(Carried("furniture_campfire"), 1);

    // With the campfire left over, this fills the pockets, so a removed one would have nowhere to
    // go and must stay standing.
    Rules<PlayerInventoryModule>().Add("furniture_box_wood", PlayerInventoryModule::PocketSize - 1);
    game.Tap("Tabs/Removal");
    game.UseOn(At(1, 0.2f, 5));
    game.ExpectNotice("full_inventory_key");
    EXPECT_EQ(Rules<FurnitureModule>().GetContainersCount(furniture_campfire), 3);
}

// What the campfire's limit says: bare ground of the site takes it, and the ground just beyond the site does not.
TEST(FurnitureTest, ACampfireGoesWhereItsLimitSays) {
    Builder game({{"furniture_campfire", 2}});
    game.WalkTo(At(-6.5f, 0, 5), 0.3f);
    game.Press(Key::B);
    game.Seconds(0.5f);
    game.Furnish("furniture_campfire", At(-9, 0, 5));
    EXPECT_TRUE(IsTextShown(Localize("canBuild_on_tier0_floor")));
    const auto units = Scene::FindAll<FurnUnit>();
    // The preview is picked out as the unit that is enabled, which supposes that the component is
    // off on furniture already standing.
    const auto preview = std::ranges::find_if(units, &FurnUnit::IsEnabled);
    ASSERT_NE(preview, units.end());
    EXPECT_FALSE((*preview)->GetCorrect());
    EXPECT_EQ(Carried("furniture_campfire"), 2);
    // Still the same campfire in hand, now aimed at bare ground within the site.
    game.UseOn(At(-4.5f, 0, 5));
    EXPECT_EQ(Carried("furniture_campfire"), 1);
}

TEST(FurnitureTest, EveryKindFitsBetweenWallsRestsOnItsFloorAndComesBack) {
    Builder game;
    // Writes a floor and three walls straight into the builds, to give each kind the same narrow
    // place. They appear only with the restart.
    Rules<BuildModule>().SetContainers({{-1, Floor, 3, 99, BuildPathBad::FoundWoodNew, 1, 0, 0, 0, 0, 3},
                                        {0, 0, -1, 99, BuildPathBad::WallWoodNew, 2, 1, 0, 0, 0, 3},
                                        {1, 0, 0, 99, BuildPathBad::WallWoodNew, 3, 1, 0, 90, 0, 3},
                                        {-1, 0, 0, 99, BuildPathBad::WallWoodNew, 4, 1, 0, 90, 0, 3}});
    // Without the starting furniture, the search for a FurnUnit in the loop cannot return one of
    // those pieces instead of the one just placed.
    Rules<FurnitureModule>().SetContainers({});
    game.Restart();
    game.StartBuilding();
    for (const FurnituresItems& item : Definitions::GetAll<FurnituresItems>()) {
        SCOPED_TRACE(item.Id);
        Rules<PlayerInventoryModule>().Add(item.Id, 1);
        game.Furnish(item.Id, At(-0.6f, Floor, 2.6f));
        ASSERT_EQ(Carried(item.Id), 0);
        const auto placed = Scene::Find<FurnUnit>();
        EXPECT_EQ(SupportOf(*placed), PieceAt(-1, Floor, 3));
        EXPECT_EQ(TimesBuilt(item.Id), 1);
        game.Tap("Tabs/Removal");
        // Kinds differ in size, so the aim is taken from the collider of the piece itself.
        game.UseOn(placed->Owner().Require<Collider>().GetBounds().Center());
        ASSERT_EQ(Carried(item.Id), 1);
        EXPECT_EQ(TimesBuilt(item.Id), 0);
        // Empties the pockets for the next kind, and after the last one for the notice that there
        // is no furniture.
        Rules<PlayerInventoryModule>().Remove(item.Id, 1);
    }
    game.Tap("Tabs/Furniture");
    EXPECT_TRUE(IsTextShown(Localize("buildingUI_noFurnInInventory")));
}

TEST(FurnitureTest, AHomeChestSurvivesTheWipeOfTheIslandWhoseStorageNumberItTook) {
    // The least an island needs here: a place to arrive, ground whose top is at height 0 (centre
    // -0.5, half of 1 above it) and one chest.
    Resources::Provide("Scenes/Shoal", R"({"children": [{"tag": "PlayerSpawn"},
        {"layer": "Ground", "position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [20, 1, 20]}}},
        {"from": "Chests/chest_cargo", "position": [0, 0, 2.5]}]})");
    Builder game({{"res_wood", 1}, {"furniture_box_wood", 1}, {"res_rope", 3}});
    // Without the save of a real journey, which would wipe the island too early.
    const auto travelTo = [&](std::string_view scene) {
        // Announced before the load, so that the wait for the arrival below has one to wait for.
        Arrival::Expect();
        Scene::Load(scene);
        game.WaitUntil([&] { return Scene::ActiveName() == scene; });
        game.WaitForArrival();
    };
    travelTo("Shoal");
    EXPECT_FALSE(FindControl("BuildMode/Build"));
    auto& islands = Rules<IslandObjectsModule>();
    const SharedIslandObject record = IslandObject::CreateById(1, 0);
    islands.RegisterIslandState("Shoal", 0);
    islands.RegisterObjectInfo("Shoal", 1, record, 0);
    const auto mailChest = Scene::Find<BoxInteraction>();
    // Ties the chest to the registered record, so that the island's entry knows of the storage it
    // uses.
    mailChest->Owner().Require<IIslandObject>().SetState({.ObjectID = 1, .ConfigID = "chest_cargo"}, record);
    const int storage = mailChest->Id;
    game.UseOn({0, 0.5f, 2.5f});
    // The chest goes away once used, which frees its storage number for the next one.
    game.WaitUntil([&] { return !mailChest; }, 8);

    travelTo(SceneNames::HomeScene);
    game.StartBuilding();
    game.Place("build_found_1", At(-1, 0, 3));
    game.Furnish("furniture_box_wood", At(-0.5f, Floor, 2.5f));
    // The whole test rests on this: if the home chest had a different number, the wipe could not
    // touch it and the last check would prove nothing.
    ASSERT_EQ(Furniture(furniture_box_wood)->FurnitureId(), storage);
    game.StopBuilding();
    Store(game, *Furniture(furniture_box_wood), "res_rope");
    // The island must still have its entry, or there would be nothing to wipe.
    ASSERT_TRUE(islands.GetIslandInfo("Shoal"));
    islands.RemoveIslandInfo("Shoal", true);
    // The number now belongs to the home chest, so the ropes must outlast the removal of the
    // island that used it before.
    EXPECT_EQ(Rules<StoragesModule>().Count(storage, "res_rope"), 3);
}

} // namespace
} // namespace mt::test
