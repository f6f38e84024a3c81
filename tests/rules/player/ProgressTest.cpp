/*
 * Checks how experience, skill points, health, energy and elapsed time act on one another in a
 * player's game, using the ItemsTest fixture under another name. Wait moves the clock, so energy
 * and rewards can be checked to the exact tick. After a Reload the modules are fetched again with
 * Get, and references taken before it are left alone.
 */
#include "rules/ItemsTest.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/SkillpointsModule.h"
#include "rules/player/TimeModule.h"

namespace mt::test {
namespace {

using Progress = ItemsTest;

TEST_F(Progress, EachLevelGainedGivesAPoint) {
    auto& points = Get<SkillpointsModule>();
    Get<PlayerStatsModule>().ProceedCrystalDamage(50);
    Listen<XPUpdateEvent, LevelUpEvent, PlayerStatsHealthChangedEvent>();
    // The 300 points cross two levels at once, so one XPUpdateEvent is followed by two
    // LevelUpEvents, and the 50 damage dealt above is healed.
    Get<ExperienceModule>().AddXPByReason(300);
    EXPECT_THAT(Heard(),
                testing::ElementsAre("XPUpdateEvent", "LevelUpEvent", "LevelUpEvent", "PlayerStatsHealthChangedEvent"));
    EXPECT_EQ(Get<PlayerStatsModule>().GetHealth(), 100);
    EXPECT_EQ(Get<ExperienceModule>().ExpToNextLvl(), 600);
    EXPECT_EQ(ErrorOf([&] { points.Consume(3); }), "not enough points for consume");

    Reload();
    EXPECT_EQ(Get<SkillpointsModule>().GetPoints(), 2);
    Get<ExperienceModule>().AddExp(299);
    EXPECT_EQ(Get<SkillpointsModule>().GetPoints(), 2);
    // Added to the 2 points held, the largest 32-bit number would wrap round to 1; the total has
    // to stop at 999,999 instead.
    Get<SkillpointsModule>().AddPoints(UINT32_MAX);
    EXPECT_EQ(Get<SkillpointsModule>().GetPoints(), 999'999);
}

TEST_F(Progress, TheFirstMissingLevelIsTheTop) {
    // Level 3 is absent, so level 4 is out of reach and level 2 is the top. There the 7 from
    // AddExp is dropped but the 50 from AddXPByReason counts: 100 + 50 = 150.
    design.Set("ExperienceDef", R"({"Lvl": 1}, {"Lvl": 2, "XpAbs": 100}, {"Lvl": 4, "XpAbs": 120})");
    auto& experience = Get<ExperienceModule>();
    experience.AddExp(100);
    experience.AddExp(7);
    experience.AddXPByReason(50);
    EXPECT_EQ(experience.GetXP(), 150);
    EXPECT_EQ(experience.GetLvl(), 2);
    EXPECT_EQ(experience.ExpToNextLvl(), -1);
    EXPECT_EQ(experience.GetLastTimestamp(), Now());
}

TEST_F(Progress, EnergyComesBackByWholePeriods) {
    auto& energy = Get<EnergyModule>();
    EXPECT_TRUE(energy.SpendEnergy(60));
    EXPECT_FALSE(energy.SpendEnergy(41));
    EXPECT_EQ(Counted(ActionType::SpendEnergy, "energy"), 60);
    Wait(15 * Minute);
    // 900 seconds are three periods of 300, but the third ends on this very tick and does not
    // count yet, so 40 becomes 42.
    EXPECT_EQ(energy.GetCurrentEnergy(), 42);
    Wait(200 * Second);
    EXPECT_EQ(energy.GetCurrentEnergy(), 43);
    EXPECT_EQ(energy.GetTimeTillNextEnergy(), 100);
    energy.BuyEnergy(15);
    EXPECT_EQ(energy.GetTimeToRefreshAllEnergy(), 42 * 300);
    Wait(400 * Day);
    EXPECT_EQ(energy.GetCurrentEnergy(), 100);
    EXPECT_EQ(energy.GetTimeTillNextEnergy(), 0);
}

TEST_F(Progress, TheWaitForTheNextPointReadsNoughtOnAPeriodsBoundary) {
    auto& energy = Get<EnergyModule>();
    energy.SpendEnergy(50);
    EXPECT_EQ(energy.GetTimeTillNextEnergy(), 0);
    Wait(Second - 1);
    EXPECT_EQ(energy.GetTimeTillNextEnergy(), 0);
    Wait(1);
    EXPECT_EQ(energy.GetTimeTillNextEnergy(), 299);
    Wait(299 * Second - 1);
    EXPECT_EQ(energy.GetTimeTillNextEnergy(), 1);
    Wait(1);
    EXPECT_EQ(energy.GetCurrentEnergy(), 50) << "a period counts once its end has passed";
    EXPECT_EQ(energy.GetTimeTillNextEnergy(), 0);
    Wait(1);
    EXPECT_EQ(energy.GetCurrentEnergy(), 51);
    EXPECT_EQ(energy.GetTimeTillNextEnergy(), 0);
    Wait(Second);
    EXPECT_EQ(energy.GetTimeTillNextEnergy(), 299);
}

TEST_F(Progress, VideosGiveEnergyFiveTimesADay) {
    auto& energy = Get<EnergyModule>();
    Get<TimeModule>();
    int rewards = 0;
    // The bound of 9 ends the loop even if the limit fails. Five rewards take five hours, and 19
    // more make exactly a day, still one tick too early.
    for (; rewards < 9 && energy.CanGetBuyEnergyReward(); ++rewards) {
        energy.AddEnergyReward(10);
        Wait(Hour);
    }
    EXPECT_EQ(rewards, 5);
    Wait(19 * Hour);
    EXPECT_FALSE(energy.CanGetBuyEnergyReward());
    Wait(1);
    EXPECT_TRUE(energy.CanGetBuyEnergyReward());
    EXPECT_EQ(Get<TimeModule>().GetTimeSinceStart(), Day + 1);
}

} // namespace

} // namespace mt::test
