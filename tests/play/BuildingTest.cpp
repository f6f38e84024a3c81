#include "actors/interactions/BoxInteraction.h"
#include "actors/player/FirstPersonControl.h"
#include "actors/player/Player.h"
#include "app/Arrival.h"
#include "engine/base/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "rules/crafting/BrokenFabriquesModule.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/design/Definitions.h"
#include "rules/design/IslandMap.h"
#include "rules/economy/ItemsTradeModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "support/Game.h"
#include "support/LargeBase.h"
#include "world/building/BuildInteractions.h"
#include "world/building/BuildUnit.h"
#include "world/building/Building.h"
#include "world/building/menu/BuildingShower.h"
#include "world/furniture/FurnUnit.h"
#include "world/island/IIslandObject.h"
#include "world/minimap/WayNotifier.h"

namespace mt::test {
namespace {

using enum BuildPathBad;
using enum FurnIDEnum;

constexpr float Floor = 0.25f;
constexpr float UpperFloor = Floor + 2.67f;

/// A point of the building site, in the world.
Vec3 At(float x, float y, float z) { return Scene::FindTagged("BuildingSite")->ToWorld({x, y, z}); }

int Carried(std::string_view id) { return Rules<PlayerInventoryModule>().Count(id); }
size_t SavedPieces() { return Rules<BuildModule>().GetContainers().size(); }
bool IsBuilding() { return (*BuildingShower::Current)->GetBuildingUIState() == BuildingUIState::Show; }

Ref<BuildUnit> PieceAt(float x, float y, float z) {
    for (const auto& piece : Scene::FindAll<BuildUnit>())
        if (piece->GetLevel() > 0 && glm::distance(piece->Owner().Position(), At(x, y, z)) < 0.01f) return piece;
    return {};
}

Ref<BuildUnit> SupportOf(const Component& thing) {
    const Ref<Node> parent = thing.Owner().Parent();
    return parent ? parent->Get<BuildUnit>() : nullptr;
}

Ref<FurnUnit> Furniture(FurnIDEnum id) {
    for (const auto& unit : Scene::FindAll<FurnUnit>())
        if (unit->GetIDEnum() == id) return unit;
    return {};
}

/// A game with these in the pockets.
class Builder : public Game {
public:
    explicit Builder(ItemCounts items = {}, LanguageType language = LanguageType::en)
        : Game({.prepare =
                    [items](SharedLogicCore& save) {
                        for (const auto& [id, count] : items) save.Get<PlayerInventoryModule>().Add(id, count);
                    },
                .language = language}) {}

    /// On the open ground beside the house.
    void StartBuilding() {
        WalkTo(At(-1, 0, 5), 0.3f);
        Press(Key::B);
        Seconds(0.5f);
    }
    /// Where there are no paths: up the stairs.
    void WalkStraightTo(Vec3 point) {
        LookAt({point.x, FindPlayer()->Position().y + 1.7f, point.z});
        Send(InputEvents::KeyDown{Key::W});
        WaitUntil([&] { return glm::length(Flat(point - FindPlayer()->Position())) < 0.25f; }, 3);
        Send(InputEvents::KeyUp{Key::W});
    }
    void UseOn(Vec3 point) {
        LookAt(point);
        Frames(2);
        Press(Key::E);
        Frames(1);
    }
    void Place(const std::string& cell, Vec3 point) {
        Tap(cell);
        UseOn(point);
        Tap(cell);
    }
    void ExpectNotice(std::string_view key, std::source_location caller = std::source_location::current()) {
        WaitUntil([&] { return IsTextShown(Localize(key)); }, 12, caller);
    }
};

TEST(BuildingTest, TheStarterHouseIsFurnishedAndCanBeClimbed) {
    Builder game;
    EXPECT_EQ(Scene::FindAll<BuildUnit>().size(), 41u);
    EXPECT_EQ(Scene::FindAll<FurnUnit>().size(), 5u);
    EXPECT_EQ(SupportOf(*Furniture(furniture_sawmill)), PieceAt(11, Floor, 11));
    EXPECT_EQ(SupportOf(*Furniture(furniture_smelter)), PieceAt(11, 1.585f, 9));
    EXPECT_EQ(SupportOf(*Furniture(decor_table_wood)), PieceAt(11, Floor, 7));
    EXPECT_EQ(SupportOf(*Furniture(furniture_box_copper)), PieceAt(5, Floor, 3));
    EXPECT_TRUE(SupportOf(*Furniture(furniture_garden)));
    EXPECT_EQ(Rules<StoragesModule>().GetFreeStacksCount(Furniture(furniture_box_copper)->FurnitureId()), 15 - 8);

    game.WalkTo(At(13, 0, -2));
    game.LookAt(At(8, 1.5f, 8));
    Shot("base-outside");
    game.WalkTo(At(7, 0, 4));
    game.LookAt(At(7.5f, 1.4f, 10));
    Shot("base-inside");

    game.WalkStraightTo(At(7, 0, 7.4f));
    game.WalkStraightTo(At(10.6f, 0, 7.4f));
    game.LookAt(Furniture(furniture_smelter)->Owner());
    EXPECT_EQ(*AbstractInteraction::CurrentSelected, Furniture(furniture_smelter)->Owner().Get<BoxInteraction>());
    Shot("base-smelter");
    game.WalkStraightTo(At(10.6f, 0, 11));
    EXPECT_NEAR(FindPlayer()->Position().y, At(0, UpperFloor, 0).y, 0.1f);
}

TEST(BuildingTest, FarFromTheSiteTheButtonShowsTheWayAndBuildModeEnds) {
    Builder game;
    game.Press(Key::B);
    EXPECT_FALSE(IsBuilding());
    EXPECT_TRUE(Scene::Find<WayNotifier>());
    game.ExpectNotice("goto_buildingSite");

    game.WalkTo(At(0, 0, 0), 22);
    game.Press(Key::B);
    game.Tap("build_found_1");
    game.Frames(1);
    EXPECT_EQ(Scene::FindAll<BuildUnit>().size(), 42u);
    game.Press(Key::S, 1.5f);
    EXPECT_FALSE(IsBuilding());
    EXPECT_EQ(Scene::FindAll<BuildUnit>().size(), 41u);
}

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
    game.UseOn(At(-1, 2.4f, 0));
    EXPECT_EQ(Carried("res_wood"), 0);
    game.UseOn(At(1, 0, 1));
    game.ExpectNotice("buildingUI_NotEnought");

    game.Tap("Tabs/Upgrade");
    game.LookAt(At(-1, Floor, 1.6f));
    Shot("build-upgrade");
    game.UseOn(At(-1, Floor, 1.6f));
    EXPECT_EQ(Carried("res_plank"), 0);
    game.Press(Key::Escape);
    game.Seconds(0.5f);
    EXPECT_FALSE(IsBuilding());
    EXPECT_EQ(FindPlayer()->Require<FirstPersonControl>().CurrentMoveStyle(), FirstPersonControl::MoveStyle::Run);

    const auto describe = [] {
        std::vector<std::tuple<BuildPathBad, int, int, int, int, int>> pieces;
        for (const auto& piece : Scene::FindAll<BuildUnit>()) {
            const Vec3 at = piece->Owner().Position() * 50.0f;
            pieces.emplace_back(piece->GetEnumPath(), piece->GetLevel(), RoundToInt(at.x), RoundToInt(at.y),
                                RoundToInt(at.z), RoundToInt(piece->Owner().Angles().y));
        }
        return pieces;
    };
    const auto before = describe();
    game.Restart();
    EXPECT_EQ(describe(), before);
    EXPECT_EQ(SavedPieces(), 44u);
    EXPECT_EQ(PieceAt(-1, Floor, 1)->GetLevel(), 2);
    EXPECT_EQ(SupportOf(*PieceAt(-1, UpperFloor, 1)), PieceAt(-1, Floor, 0));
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
    EXPECT_EQ(SavedPieces(), 43u);
    EXPECT_EQ(SupportOf(*PieceAt(0, Floor, 1)), PieceAt(1, Floor, 1));

    game.WalkTo(At(7, 0, 1));
    game.UseOn(At(5.7f, Floor, 3.6f));
    game.ExpectNotice("buildingUI_CantRemoveBuild");
    EXPECT_EQ(SavedPieces(), 43u);
}

TEST(BuildingTest, AChestIsTurnedPlacedAndOnlyRemovedEmpty) {
    Builder game({{"res_wood", 1}, {"furniture_box_wood", 1}, {"decor_chair_wood", 2}});
    game.StartBuilding();
    game.Place("build_found_1", At(-1, 0, 3));
    game.Tap("Tabs/Furniture");
    game.Tap("furniture_box_wood");
    game.UseOn(At(1.5f, 0, 3.5f));
    EXPECT_EQ(Carried("furniture_box_wood"), 1) << "it needs a floor";
    game.Press(Key::R);
    game.LookAt(At(-0.5f, Floor, 2.5f));
    Shot("build-furniture");
    game.UseOn(At(-0.5f, Floor, 2.5f));
    game.Tap("decor_chair_wood");
    game.UseOn(At(-0.5f, Floor, 2.5f));
    EXPECT_EQ(Carried("decor_chair_wood"), 2) << "the chest is there";

    // A save while there is a preview must leave that out.
    SaveBuilds();
    game.Restart();
    ASSERT_EQ(Scene::FindAll<FurnUnit>().size(), 6u);
    const auto chest = Furniture(furniture_box_wood);
    EXPECT_NEAR(Repeat(chest->Owner().LocalAngles().y, 90), 45, 0.01f);
    const int storage = chest->FurnitureId();
    Rules<StoragesModule>().Add(storage, "res_rope", 1);

    game.StartBuilding();
    game.Tap("Tabs/Removal");
    game.UseOn(At(-0.55f, 0.6f, 2.55f));
    game.ExpectNotice("buildingUI_ChestNotEmpty");
    Rules<StoragesModule>().Remove(storage, "res_rope", 1);
    game.UseOn(At(-0.55f, 0.6f, 2.55f));
    EXPECT_FALSE(chest);
    EXPECT_FALSE(Rules<StoragesModule>().Contains(storage));
    EXPECT_EQ(Carried("furniture_box_wood"), 1);
    EXPECT_EQ(Rules<FurnitureModule>().GetContainers().size(), 5u);
}

TEST(BuildingTest, AnUpgradedFloorTakesWhatItRefusedBefore) {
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
    game.UseOn(spot);
    game.Tap("Tabs/Structures");
    EXPECT_EQ(Carried("furniture_stonecutter"), 0);
    EXPECT_EQ(Rules<FurnitureModule>().GetContainersCount(furniture_stonecutter), 1);
}

TEST(BuildingTest, TheSmelterLooksWholeOnceItsContractIsMet) {
    Builder game;
    const auto smelter = Furniture(furniture_smelter);
    const auto look = smelter->Owner().GetInChildren<MeshRenderer>();
    const MeshPtr broken = look->GetMesh();
    EXPECT_FALSE(smelter->Owner().Require<FurnRemoveInteraction>().IsEnabled());

    auto& trades = Rules<ItemsTradeModule>();
    const int trade = Rules<BrokenFabriquesModule>().GetTradeIdByFabrique(smelter->FurnitureId());
    for (const auto& [item, line] : TradeLines(*trades.GetInfo(trade)))
        Rules<PlayerInventoryModule>().Add(Definitions::Item(item).Id, line.Needed);
    for (int slot = 0; slot < 8; ++slot) trades.AddItemsFromPlayerInvetory(trade, slot);
    trades.AutoAddItemsFromMailStorage(trade);
    ASSERT_TRUE(trades.CompleteTrade(trade));
    EXPECT_NE(look->GetMesh(), broken);
    EXPECT_TRUE(smelter->Owner().Require<FurnRemoveInteraction>().IsEnabled());
}

TEST(BuildingTest, AHomeChestSurvivesTheWipeOfTheIslandWhoseStorageNumberItTook) {
    Resources::Provide("Scenes/Shoal", R"({"children": [{"tag": "PlayerSpawn"},
        {"layer": "Ground", "position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [20, 1, 20]}}},
        {"from": "Chests/chest_cargo", "position": [0, 0, 2.5]}]})");
    Builder game({{"res_wood", 1}, {"furniture_box_wood", 1}});
    // Without the save of a real journey, which would wipe the island too early.
    const auto travelTo = [&](std::string_view scene) {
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
    mailChest->Owner().Require<IIslandObject>().SetState({.ObjectID = 1, .ConfigID = "chest_cargo"}, record);
    const int storage = mailChest->Id;
    game.UseOn({0, 0.5f, 2.5f});
    game.WaitUntil([&] { return !mailChest; }, 8);

    travelTo(SceneNames::HomeScene);
    game.StartBuilding();
    game.Place("build_found_1", At(-1, 0, 3));
    game.Tap("Tabs/Furniture");
    game.Tap("furniture_box_wood");
    game.UseOn(At(-0.5f, Floor, 2.5f));
    ASSERT_EQ(Furniture(furniture_box_wood)->FurnitureId(), storage);
    Rules<StoragesModule>().Add(storage, "res_rope", 3);
    ASSERT_TRUE(islands.GetIslandInfo("Shoal"));
    islands.RemoveIslandInfo("Shoal", true);
    EXPECT_EQ(Rules<StoragesModule>().Count(storage, "res_rope"), 3);
}

TEST(BuildingTest, ADamagedLayoutLoadsWhatItCan) {
    Game game({.prepare = [](SharedLogicCore& save) {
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

TEST(BuildingTest, FiveHundredPiecesKeepTheDrawingBudgets) {
    Game game({.prepare = BuildLargeBase});
    ASSERT_EQ(Scene::FindAll<BuildUnit>().size(), 500u);
    const auto worst = [&](int quality, int RenderStatistics::*figure) {
        Graphics::SetQuality(quality);
        int most = 0;
        for (const Vec3& place : {At(3, 2, 3), At(-7, 2, -9), At(15, 2, 13), At(15, 2, -9), At(-14, 2, 2)}) {
            for (float yaw = 0; yaw < 360; yaw += quality == 0 ? 45 : 120) {
                Camera::Main()->Owner().SetPose({place, Euler(0, yaw, 0)});
                OffscreenRenderer().Capture({160, 90});
                most = std::max(most, OffscreenRenderer().Statistics().*figure);
            }
        }
        return most;
    };
    EXPECT_LE(worst(0, &RenderStatistics::triangles), 40'000);
    EXPECT_LE(worst(5, &RenderStatistics::drawCalls), 150);
}

TEST(BuildingTest, EveryTabFitsInRussian) {
    Builder game({{"furniture_smelter", 1}}, LanguageType::ru);
    game.StartBuilding();
    Screen::SetSize({1024, 768});
    for (const char* control :
         {"Tabs/Upgrade", "Tabs/Removal", "Tabs/Furniture", "furniture_smelter", "Tabs/Structures"}) {
        game.Tap(control);
        EXPECT_THAT(ClippedLabels(), testing::IsEmpty()) << control;
    }
    Shot("build-ru");
}

} // namespace
} // namespace mt::test
