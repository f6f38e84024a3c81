/*
 * Checks the player's vital stats, then the records kept beside them: tutorial progress and
 * statistics. The first group drives damage, hunger, thirst and consumables through the stats
 * module and compares its whole state and the events heard. The second writes through one module,
 * reloads, and reads back from the newly loaded one. Item fixtures serve the first group because
 * armour, chests and the fast slot take part.
 */
#include "rules/ItemsTest.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/TutorialModule.h"

namespace mt::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class Vitals : public ItemsTest {
protected:
    PlayerStatsModule& Stats() const { return Get<PlayerStatsModule>(); }
};

TEST_F(Vitals, NoHitKillsDuringTheTutorial) {
    EXPECT_FALSE(Stats().ProceedDamage(500));
    EXPECT_EQ(Stats().GetHealth(), 20);
    Stats().ProceedCrystalDamage(5);
    EXPECT_EQ(Stats().GetHealth(), 15);
    Stats().ProceedDamage(1);
    // A tutorial hit lifts health back to 20 when it would end lower, here from 15. Crystal damage
    // knows no such floor, so 20 of it then kills.
    EXPECT_EQ(Stats().GetHealth(), 20);
    EXPECT_TRUE(Stats().ProceedCrystalDamage(20));
}

TEST_F(Vitals, DeathAndNewLevelsRefillTheStatsAndKeepTheName) {
    Get<TutorialModule>().SetStep(TutorialStep::Completed);
    Stats().ChangeName("Anne");
    Stats().AddHunger(-50);
    Equipment().Add("armor_hat_copper", 1);
    // The hat cuts 114 damage to about 95 of the 100 health. The result is a float, hence the
    // tolerance below.
    EXPECT_FALSE(Stats().ProceedDamage(114));
    EXPECT_NEAR(Stats().GetHealth(), 5, 1e-3);

    Listen<PlayerStatsHealthChangedEvent, PlayerStatsDieEvent>();
    EXPECT_TRUE(Stats().ProceedDamage(10));
    // Health changes twice before the death is announced, and by the time the call returns the
    // stats are full again.
    EXPECT_THAT(Heard(),
                ElementsAre("PlayerStatsHealthChangedEvent", "PlayerStatsHealthChangedEvent", "PlayerStatsDieEvent"));
    EXPECT_THAT(Stats().State, FieldsAre(100, 100, 100, "Anne"));

    Stats().AddThirst(-50);
    // This much experience brings a new level, which refills the thirst lost above.
    Get<ExperienceModule>().AddExp(100);
    EXPECT_THAT(Stats().State, FieldsAre(100, 100, 100, "Anne"));

    // A save made at zero health loads with full stats instead of a dead player.
    Stats().State.Health = 0;
    Reload();
    EXPECT_THAT(Stats().State, FieldsAre(100, 100, 100, "Anne"));
}

TEST_F(Vitals, HungerAndThirstStopAtZeroAndSaySoEachTime) {
    Listen<PlayerStatsStarvedEvent, PlayerStatsDehydratedEvent>();
    Stats().AddHunger(20);
    // Hunger is not capped at 100 here: 100 + 20 - 119.5 leaves 0.5, so the player is not starved
    // yet. The two steps of 5 then report it once each, the second although hunger is already 0.
    Stats().AddHunger(-119.5f);
    EXPECT_FALSE(Stats().IsStarved());
    Stats().AddHunger(-5);
    Stats().AddHunger(-5);
    Stats().AddThirst(-100);

    EXPECT_EQ(Stats().GetHunger(), 0);
    EXPECT_THAT(Heard(),
                ElementsAre("PlayerStatsStarvedEvent", "PlayerStatsStarvedEvent", "PlayerStatsDehydratedEvent"));
}

TEST_F(Vitals, EatingFromAChestCountsAsGettingAndLeavesTheFlaskThere) {
    Stats().AddHunger(-50);
    Stats().ProceedCrystalDamage(4);
    const int chest = Chest({{"food_meat_fried", 2}, {"food_water", 1}, {"res_wood", 1}});
    Stats().UseConsumables(chest, 0);
    Stats().UseConsumables(chest, 1);
    EXPECT_THROW(Stats().UseConsumables(chest, 2), Error);

    // Hunger goes from 50 to 80 and the 4 lost health comes back. The third call threw and used
    // nothing, so the wood is still in the chest.
    EXPECT_THAT(Stats().State, FieldsAre(80, 100, 100, "User"));
    EXPECT_EQ(Contents(chest), "food_meat_fried 1, res_empty_flask 1, res_wood 1");
    // Just the unit eaten counts as got; the one left in the chest does not.
    EXPECT_EQ(Counted(ActionType::Get, "food_meat_fried"), 1);
    EXPECT_EQ(Counted(ActionType::Use, "food_meat_fried"), 1);
}

TEST_F(Vitals, AFlaskIsNeverWornAsAHelmet) {
    Inventory().Add("food_water", 2);
    Equipment().EquipFastUsageSlot(InventoryId, 0);
    Stats().UseConsumables(EquipmentId, static_cast<int>(EquipType::fastslot));
    // In a chest the flask takes the place of the water, but from the fast slot it goes to the
    // inventory. The second water is still equipped.
    EXPECT_EQ(Contents(InventoryId), "res_empty_flask 1");
    // Both units were counted when added, so equipping and drinking must not count them again.
    EXPECT_EQ(Counted(ActionType::Get, "food_water"), 2);
}

using PlayerRecords = RulesTest;

TEST_F(PlayerRecords, TheTutorialResumesWithItsStepAndCounters) {
    // The name holds two bytes outside ASCII, so one typed in plain letters would not match.
    EXPECT_EQ(NameOf(Get<TutorialModule>().GetStep()), "Eye\xD0\xA1ontrol");
    const auto& steps = Collect<SetStepEvent>();
    Get<TutorialModule>().SetStep(TutorialStep::AutoHarvest);
    // Pins the number behind the step as well as its name.
    EXPECT_THAT(steps, ElementsAre(FieldsAre(TutorialStep{22})));
    // The counter belongs to a step other than the current one, and a step without counts reads 0
    // after the reload.
    for (int i = 0; i < 2; ++i) Get<TutorialModule>().IncreaseTutorialStepCounter(TutorialStep::Build);

    Reload();
    EXPECT_EQ(NameOf(Get<TutorialModule>().GetStep()), "AutoHarvest");
    EXPECT_EQ(Get<TutorialModule>().GetTutorialStepCounter(TutorialStep::Build), 2);
    EXPECT_EQ(Get<TutorialModule>().GetTutorialStepCounter(TutorialStep::Chop), 0);
}

TEST_F(PlayerRecords, StatisticsCountBothWaysAndRememberTheLastText) {
    std::vector<std::string> calls;
    auto& statistics = Get<StatisticModule>();
    statistics.onStatsChanged.Add(this, [&](ActionType type, std::string_view id, int total) {
        calls.push_back(fmt::format("{} {} {}", NameOf(type), id, total));
    });
    // A change of 0 leaves the total at 3 but still calls the listener.
    for (const int count : {5, -2, 0}) statistics.StoreStatitic(ActionType::Build, "box", count);
    statistics.StoreStatitic(ActionType::Kill, "", std::numeric_limits<int>::max());
    // One past the largest int wraps to the smallest, and the listener gets that value.
    statistics.StoreStatitic(ActionType::Kill, "", 1);
    EXPECT_THAT(calls,
                ElementsAre("Build box 5", "Build box 3", "Build box 3", "Kill  2147483647", "Kill  -2147483648"));

    EXPECT_FALSE(statistics.GetTempStats(TemporaryStats::LastIsland, ""));
    for (const char* scene : {"Grove", "Cliffs"}) statistics.StoreTempStats(TemporaryStats::LastIsland, scene);
    Reload();
    // Fetched anew, because the reference above belongs to the game before the reload.
    EXPECT_EQ(Get<StatisticModule>().GetStatisticCount(ActionType::Build, "box"), 3);
    EXPECT_EQ(Get<StatisticModule>().GetStatisticCount(ActionType::Get, "box"), 0);
    // One text is kept for each kind, so Cliffs has replaced Grove.
    EXPECT_TRUE(Get<StatisticModule>().GetTempStats(TemporaryStats::LastIsland, "Cliffs"));
    EXPECT_FALSE(Get<StatisticModule>().GetTempStats(TemporaryStats::LastIsland, "Grove"));
}

} // namespace
} // namespace mt::test
