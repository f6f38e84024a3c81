/*
 * Checks what the game remembers about islands, what becomes of a dead player's belongings, what a
 * harvest yields and what a new game contains. Island objects and corpses refer to their contents
 * by a storage id, so the tests look at both sides: when a record is forgotten, its storage has to
 * go too. Saving and entering an island are the moments when outdated records are cleared. Deaths
 * are started by DieOn, and a resurrection or a Reload decides what follows.
 */
#include "rules/ItemsTest.h"
#include "rules/Ports.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/design/IslandMap.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/world/BuildModule.h"
#include "rules/world/FurnitureModule.h"
#include "rules/world/IslandObjectsInteractionResolver.h"
#include "rules/world/IslandObjectsModule.h"
#include "rules/world/RaftTravelModule.h"

namespace mt::test {
namespace {

class Islands : public ItemsTest {
protected:
    Islands() {
        // Every scene gets a map with hash 1 and a single object, which is what PlaceCrate
        // registers against by default.
        for (const char* scene : {"HomeLocation", "Grove", "Trader"})
            design.SetMap(scene, R"({"Hash": 1, "Objects": {"0": {"ObjectID": 0, "ConfigID": "crate"}}})");
    }

    IslandObjectsModule& Memory() const { return Get<IslandObjectsModule>(); }

    // Gives the crate a storage of its own and returns the shared object, so a test can still look
    // at it after the island has been forgotten.
    SharedIslandObject PlaceCrate(std::string_view scene, int32_t mapHash = 1, int32_t hash = 0) {
        auto crate = IslandObject::CreateById(0, hash);
        crate->InventoryId = Chest({{"res_stone", 2}});
        Memory().RegisterObjectInfo(scene, 0, crate, mapHash);
        return crate;
    }

    void DieOn(std::string_view island) {
        // The raft's destination is set directly, without a trip, and the scene to enter is
        // derived from it.
        Get<RaftTravelModule>().State.To = island;
        Memory().EnterIsland(Get<RaftTravelModule>().CurrentSceneName());
        // The bag has to go in first. 120 wood make 12 stacks of 10, and with the bag itself 13
        // places are needed, more than the 10 of an empty inventory.
        Inventory().Add("bag_small", 1);
        Inventory().Add("res_wood", 120);
        Memory().RegisterDeath({1, 2, 3});
    }
};

TEST_F(Islands, ASaveForgetsOrdinaryIslandsThatTheRaftHasLeft) {
    PlaceCrate("HomeLocation");
    PlaceCrate("Trader");
    const auto crate = PlaceCrate("Grove");
    const int storage = crate->InventoryId;
    Save();
    EXPECT_TRUE(Memory().GetIslandInfo("HomeLocation") && Memory().GetIslandInfo("Trader"));
    EXPECT_FALSE(Storages().Contains(storage));
    // Forgetting the island also clears the id in the object that the test still holds, so it does
    // not point at a removed storage. The late update below must not bring the island back.
    EXPECT_EQ(crate->InventoryId, IslandObject::NoStorage);
    Memory().UpdateObjectInfo("Grove", 0, crate, true);
    EXPECT_FALSE(Memory().GetIslandInfo("Grove"));
}

TEST_F(Islands, OnlyAChangedObjectWipesAChangedMap) {
    const int32_t hash = InslandsMapping::GetMap("HomeLocation").Objects.at(0).ComputeHash();
    // The map hash 2 differs from the map's 1, but the object's hash matches, so entering keeps
    // the record. Flipping one bit of the object's hash then wipes the whole island.
    PlaceCrate("HomeLocation", 2, hash);
    Memory().EnterIsland("HomeLocation");
    // An assertion, because the next line dereferences the result.
    ASSERT_TRUE(Memory().GetIslandObjectInfo("HomeLocation", 0));
    Memory().GetIslandObjectInfo("HomeLocation", 0)->Hash ^= 1;
    Memory().EnterIsland("HomeLocation");
    EXPECT_FALSE(Memory().GetIslandInfo("HomeLocation"));
}

TEST_F(Islands, QuittingWhileDeadLeavesACorpseForTenMinutes) {
    DieOn("region1_grove");
    // Loading without having been resurrected counts as giving up: everything moves into a corpse
    // and the raft is set for home.
    Reload();
    const int corpse = Memory().GetDieInfo()->InventoryId;
    EXPECT_EQ(Storages().GetAllElements(corpse).size(), 13);
    EXPECT_EQ(Storages().Count(corpse, "res_wood"), 120);
    EXPECT_EQ(Inventory().GetFreeStacksCount(), 10);
    EXPECT_EQ(Get<RaftTravelModule>().GetToTravel(), "region1_home");

    Wait(5 * Minute);
    Reload();
    // Half of the ten minutes has passed, and the Reload did not start them again. Six more
    // minutes make eleven, so the Save removes the corpse with its storage.
    EXPECT_EQ(Memory().GetSecondsForCorpAlive(), 300);
    Wait(6 * Minute);
    Save();
    EXPECT_FALSE(Memory().GetDieInfo() || Storages().Contains(corpse));
}

TEST_F(Islands, ACorpseAtHomeLastsUntilTheNextDeath) {
    DieOn("region1_home");
    Memory().RessurectForFree();
    Wait(Day);
    Reload();
    const int corpse = Memory().GetDieInfo().value().InventoryId;

    // Just after loading, the player is on no island yet.
    Memory().RegisterDeath({});
    EXPECT_TRUE(Storages().Contains(corpse));
    Memory().EnterIsland("HomeLocation");
    Memory().RegisterDeath({});
    EXPECT_FALSE(Storages().Contains(corpse));
    EXPECT_EQ(Memory().GetDieInfo()->IslandName, "HomeLocation");
    Memory().RessurectForFree();
    EXPECT_FALSE(Memory().GetDieInfo());
    EXPECT_THAT(Storages().State.Storages, testing::IsEmpty());
}

TEST_F(Islands, ABlackMarkKeepsEverything) {
    DieOn("region1_grove");
    EXPECT_TRUE(Memory().RessurectByBlackLabel());
    // The black mark has already ended the death, so this call must not take anything.
    Memory().RessurectForFree();
    EXPECT_EQ(Inventory().Count("res_wood"), 120);
    Memory().RegisterDeath({});
    EXPECT_FALSE(Memory().RessurectByBlackLabel());
}

TEST_F(Islands, AHarvestTellsWhatFitsAndWhatIsLost) {
    struct Hud : ScreenPort {
        void Notify(const ItemNotice& notice) override {
            notices += fmt::format("{} {}{};", notice.formatKey, notice.count, notice.pickedUp ? " picked up" : "");
        }
        std::string notices;
    };
    const auto hud = std::make_shared<Hud>();
    Ports::Screen.Connect(hud);
    auto& resolver = Get<IslandObjectsInteractionResolver>();
    Inventory().Add("res_wood", 9);
    // Comes after the 9 wood are added, so the one place left is in their stack. The harvest then
    // adds 1 and reports 2 as lost.
    LeaveFreeSlots(0);

    EXPECT_TRUE(resolver.CanBeDropPickupedToInventory("palm"));
    resolver.OnFinishInteractWith("palm");
    EXPECT_FALSE(resolver.CanBeDropPickupedToInventory("palm"));
    EXPECT_EQ(Counted(ActionType::Harvest, "res_wood"), 1);
    EXPECT_EQ(Counted(ActionType::Interact, "palm"), 1);
    resolver.DropFromObjectStorageToMailStorage(Chest({{"res_ore", 4}}));
    EXPECT_EQ(Get<MailStorageModule>().GetItemCountByID("res_ore"), 4);
    // The screen silences what was picked up while the inventory, which shows it, is on top; the mail it never does.
    EXPECT_EQ(hud->notices,
              "added_key_format 1 picked up;not_added_key_format 2 picked up;placed_to_mail_storage_key_format 4;");
}

TEST_F(Islands, ANewGameHasAHouse) {
    const auto& pieces = Get<BuildModule>().GetContainers();
    EXPECT_EQ(pieces.size(), 41);
    EXPECT_EQ(std::ranges::count(pieces, BuildPathBad::FoundWoodNew, &BuildContainer::BuildPath), 22);
    EXPECT_NEAR(pieces.at(27).Stability, 99.6006f, 1e-4f);
    // The total size catches changes in fields that are not compared one by one.
    EXPECT_EQ(Serializer::Serialize(pieces).size(), 1643);

    const auto& furniture = Get<FurnitureModule>().GetContainers();
    // An assertion, since the lines below index as far as the fifth piece.
    ASSERT_EQ(furniture.size(), 5);
    for (const auto& [index, state] :
         {std::pair(0, FabriqueState::Broken), {1, FabriqueState::Broken}, {3, FabriqueState::Normal}})
        EXPECT_EQ(Get<FabriquesModule>().GetConcreteFabriqueinfo(furniture[index].IntID).StateOfFabrique, state);
    EXPECT_EQ(Storages().GetFreeStacksCount(furniture[4].IntID), 10 - 8);
}

} // namespace

} // namespace mt::test
