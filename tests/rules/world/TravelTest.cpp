/*
 * Checks raft trips, map regions and islands that appear for a limited time. A trip runs on the
 * game clock: StartTravelTo begins it, Wait lets it pass, and EndTravel announces the arrival. The
 * generator of timed islands reads the raft's position and the statistics of other modules, so its
 * tests change those and then ask it to check again.
 */
#include "rules/ItemsTest.h"
#include "rules/economy/TradeIslandModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/world/GlobalMapRegionModule.h"
#include "rules/world/RaftTravelModule.h"
#include "rules/world/RandomIslandsGeneratorModule.h"

namespace mt::test {
namespace {

class Travel : public ItemsTest {
protected:
    RaftTravelModule& Raft() const { return Get<RaftTravelModule>(); }
    RandomIslandsGeneratorModule& Timed() const { return Get<RandomIslandsGeneratorModule>(); }
};

TEST_F(Travel, ATripTurnsFastHalfWay) {
    EXPECT_TRUE(Raft().StartTravelTo("region1_grove"));
    EXPECT_FALSE(Raft().StartTravelTo("region1_trader"));
    Wait(450 * Second);
    // More than the 100 energy held, so the trip is left as it was. The 5 below can be paid:
    // energy falls to 95, 5 seconds remain, and both outlast the Reload.
    Raft().SetFastTravel(101);
    EXPECT_EQ(Raft().GetTimeLeft(), 450);
    Raft().SetFastTravel(5);
    Reload();
    EXPECT_EQ(Raft().GetTimeLeft(), 5);
    EXPECT_EQ(Get<EnergyModule>().GetCurrentEnergy(), 95);

    Wait(5 * Second);
    EXPECT_FALSE(Raft().GetIsTravel());
    // A reference to a list that fills as events arrive, so it has to be taken before EndTravel
    // raises the event.
    const auto& reached = Collect<IslandReachedEvent>();
    Raft().EndTravel();
    EXPECT_EQ(reached.at(0).IslandName, "region1_grove");
    Raft().StartTravelTo("region1_home");
    // The full 900 seconds again: the shortening applied to the last trip alone.
    EXPECT_EQ(Raft().GetTimeLeft(), 900);
}

TEST_F(Travel, ATripTakesItsRequirements) {
    EXPECT_EQ(ErrorOf([this] { Raft().StartTravelTo("atlantis"); }), "keyname atlantis");
    Inventory().Add("res_wood", 1);
    EXPECT_THROW(Raft().StartTravelTo("region2_cliffs"), Error);
    // The refused attempt must not have taken the first wood. 1 + 2 = 3, the trip costs 2, and 1
    // is left.
    Inventory().Add("res_wood", 2);
    EXPECT_TRUE(Raft().StartTravelTo("region2_cliffs"));
    EXPECT_EQ(Inventory().Count("res_wood"), 1);
}

TEST_F(Travel, OnlyTheFirstRegionStartsOpen) {
    auto& regions = Get<GlobalMapRegionModule>();
    Listen<RegionUpdateEvent>();
    // SetRegion does not open a region that is closed, and an unknown name is ignored. Just the
    // last activation raises an event.
    regions.SetRegion("SecondRegion", true);
    regions.ActivateDeactivateRegion("Nowhere", true);
    EXPECT_TRUE(regions.IsRegionActive("FirstRegion"));
    EXPECT_FALSE(regions.IsRegionActive("SecondRegion"));
    regions.ActivateDeactivateRegion("SecondRegion", true);
    EXPECT_TRUE(regions.IsRegionActive("SecondRegion"));
    EXPECT_EQ(Heard().size(), 1);
}

TEST_F(Travel, ATimedIslandWaitsForTheRaftToLeave) {
    constexpr std::string_view island = "region1_trader";
    // Forty days in seconds. In milliseconds they would be 3,456,000,000, more than a signed
    // 32-bit number holds.
    constexpr int fortyDays = 3'456'000;
    Timed().SetIsland(island);
    // Setting the same island twice must not enter it twice; the count below stays at 1.
    Timed().SetIsland(island);
    EXPECT_EQ(Timed().GetTimeToSpawnLeft(island), 0);
    Timed().StartRandomIsland(island, 600, fortyDays);
    EXPECT_EQ(Timed().GetTimeToSpawnLeft(island), 600 + fortyDays);
    Raft().StartTravelTo(island);

    // An hour is well past the 600 seconds, but the raft is at the island, so it stays active
    // until the raft sets off for home.
    Wait(Hour);
    Timed().CheckAllIslands();
    EXPECT_EQ(Timed().GetAcitveIslandCount(), 1);
    EXPECT_TRUE(Get<TradeIslandModule>().IsActive());
    Raft().StartTravelTo("region1_home");
    Timed().CheckAllIslands();
    EXPECT_FALSE(Timed().GetIslandActive(island) || Get<TradeIslandModule>().IsActive());
}

TEST_F(Travel, SpawnConditionsReadTheOtherModules) {
    using enum ActionType;
    using Is = CompareType;
    Inventory().Add("res_wood", 3);
    const std::pair<Condition, bool> cases[] = {
        {{ActionType::Get, Is::Equal, {}, 3, "res_wood"}, true},
        {{Kill, Is::Greater, {}, 0, "res_wood"}, false},
        {{PlayerLevel, Is::Less, {}, 2}, true},
        {{PlayerEnergy, Is::GreaterEqual, {}, 100}, true},
        {{Buildings, Is::Less, {}, 41}, true},
        {{Buildings, Is::None, {}, 41}, false},
        {{EventIslandCounter, Is::Equal, {}, 0}, true},
        {{Equip, Is::Equal, {}, 0}, false},
    };
    for (const auto& [condition, holds] : cases)
        EXPECT_EQ(Timed().CheckConditionByType(condition), holds) << NameOf(condition.ConditionType);
    // A type that the generator cannot judge is reported by name instead of counting as false.
    EXPECT_EQ(ErrorOf([this] {
                  Timed().CheckConditionByType({PrebuildRecovery, Is::Equal});
              }),
              "Condition Type PrebuildRecovery is not valid!");

    const Condition leftTheGrove{.TemporaryTypes = TemporaryStats::LastIsland, .CompareId = "Grove"};
    EXPECT_FALSE(Timed().CheckTemporaryByType(leftTheGrove));
    // The qualifier is needed because the using enum above brings in the enumerator Get, which
    // hides the fixture's function of that name.
    RulesTest::Get<StatisticModule>().StoreTempStats(TemporaryStats::LastIsland, "Grove");
    EXPECT_TRUE(Timed().CheckTemporaryByType(leftTheGrove));
}

} // namespace

} // namespace mt::test
