/*
 * Runs ovens and factories on a clock that the tests move, and compares slots, times and
 * statistics with values worked out by hand. Oven and Sawmill register a fabrique, remember its id
 * and fill its slots; UpdateAfter moves the clock and lets the module catch up; Slots and State
 * show the outcome. The main rule is that results depend on the time that has passed and not on
 * how often the module was asked.
 */
#include "rules/ItemsTest.h"
#include "rules/crafting/BrokenFabriquesModule.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/economy/ItemsTradeModule.h"
#include "rules/economy/MoneyModule.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

/// A cycle takes a minute. Wood burns for 100 s and grass for 25 s.
class Workshop : public ItemsTest {
protected:
    FabriquesModule& Fabriques() const { return Get<FabriquesModule>(); }
    // Looked up at each call, so it is right after a Load too. It means the fabrique registered
    // last through Oven or Sawmill.
    const ConcreteFabriqueState& State() const { return Fabriques().GetConcreteFabriqueinfo(_id); }
    std::string Slots() const { return Contents(State().InventoryId); }

    void Put(int slot, std::string_view item, int count) const {
        Storages().GetById(State().InventoryId).SetAt(slot, item, count, 0, 0);
    }
    void Oven(int ore, std::string_view fuel, int units) {
        _id = Fabriques().RegisterNew("furniture_smelter", FabriqueState::Normal);
        Put(FabriqueSlots::Input, "res_ore", ore);
        Put(FabriqueSlots::Fuel, fuel, units);
    }
    void Sawmill(int wood) {
        _id = Fabriques().RegisterNew("furniture_sawmill", FabriqueState::Normal);
        Put(FabriqueSlots::Input, "res_wood", wood);
    }
    void UpdateAfter(int64_t milliseconds) const {
        Wait(milliseconds);
        Fabriques().UpdateState();
    }
    int SpeedUp() const { return Fabriques().SpeedUpCurReciepe(_id); }
    int Price() const { return Fabriques().GetSpeedUpPrice(_id); }

private:
    int _id = -1;
};

// Ten cycles end at 600 s, just when the sixth wood burns out. A seventh is lit, which leaves 3.
// The start time is the end of the last cycle, not the moment of loading at 700 s.
TEST_F(Workshop, AnOvenCatchesUpWithTheTimeThatTheGameWasClosed) {
    Oven(10, "res_wood", 10);
    const Bytes save = Save();
    Wait(700 * Second);
    Load(save);

    EXPECT_EQ(Slots(), "-, res_wood 3, res_ingot 10");
    EXPECT_EQ(State().StartTimeStamp, StartTime + 10 * Minute);
    EXPECT_EQ(State().MsToEnd, Minute);
    EXPECT_EQ(Counted(ActionType::Smelt, "res_ingot"), 10);
    // Cycles that follow on from each other count as one start.
    EXPECT_EQ(Counted(ActionType::StartRecipeCraft, "smelt_ore"), 1);
}

// After 470 s seven cycles are done and the eighth has 10 s left. The fifth wood was lit at 400 s
// and burns for another 30 s.
TEST_F(Workshop, AnOvenComesOutTheSameHoweverOftenItIsAsked) {
    // Each interval divides 470 s evenly, so every run stops at the same moment; 94 ms takes 5000
    // steps.
    for (const int64_t interval : {470 * Second, 10 * Second, 5 * Second, int64_t{94}}) {
        Oven(12, "res_wood", 6);
        for (int64_t time = 0; time < 470 * Second; time += interval) UpdateAfter(interval);
        EXPECT_EQ(Slots(), "res_ore 5, res_wood 1, res_ingot 7") << interval;
        EXPECT_EQ(State().MsToEnd, 10 * Second) << interval;
        EXPECT_EQ(State().EndFuelTime, Now() + 30 * Second) << interval;
    }
}

// The wood lasts 100 s: one cycle and 40 s of the next, so 20 s remain. The hours without a fire
// do not count towards it.
TEST_F(Workshop, AnOvenWaitsForFuelAndGoesOnWhereItStopped) {
    Oven(10, "res_wood", 1);
    UpdateAfter(Hour);
    EXPECT_TRUE(State().IsProgressStoped);
    EXPECT_EQ(State().MsToEnd, 20 * Second);

    Wait(Hour);
    Put(FabriqueSlots::Fuel, "res_grass", 1);
    UpdateAfter(20 * Second);
    EXPECT_EQ(Slots(), "res_ore 9, -, res_ingot 1") << "a cycle ends only after its last moment";
    UpdateAfter(1);
    EXPECT_EQ(Slots(), "res_ore 8, -, res_ingot 2");
}

// At speed 0.6 coal burns for 60 s, as long as a cycle. Both follow on at 60 s, although the
// update comes at 70 s.
TEST_F(Workshop, FuelThatEndsWithACycleIsFollowedWithoutAGap) {
    design.Set("FurnituresItems", R"({"Id": "furniture_smelter", "Type": "oven", "BurningSpeed": 0.6})");
    design.Add("ResourceGameItem", R"({"Id": "coal", "StackSize": 9, "BaseFuelTime": 100})");
    Oven(5, "coal", 3);
    UpdateAfter(70 * Second);
    EXPECT_EQ(Slots(), "res_ore 4, coal 1, res_ingot 1");
    EXPECT_EQ(State().StartFuelTime, StartTime + Minute);
    EXPECT_EQ(State().StartTimeStamp, StartTime + Minute);
}

// Stone does not burn, so nothing starts. The wood then burns until 100 s, even without ore; ore
// put in at 70 s gets 30 s of fire and has 30 s to go.
TEST_F(Workshop, AnOvenNeedsFuelButUsesAFireThatStillBurns) {
    Oven(1, "res_stone", 1);
    EXPECT_EQ(State().CurrentReciepeInProgress, std::nullopt);

    Storages().RemoveAt(State().InventoryId, FabriqueSlots::Fuel);
    Put(FabriqueSlots::Fuel, "res_wood", 1);
    UpdateAfter(61 * Second);
    UpdateAfter(9 * Second);
    Put(FabriqueSlots::Input, "res_ore", 1);
    UpdateAfter(Hour);
    EXPECT_EQ(Slots(), "res_ore 1, -, res_ingot 1");
    EXPECT_EQ(State().MsToEnd, 30 * Second);
}

TEST_F(Workshop, AFactoryRunsBackToBackWhileItsOutputHasRoom) {
    Sawmill(10);
    UpdateAfter(700 * Second);
    EXPECT_EQ(Slots(), "-, -, res_plank 10");

    // The output holds a full stack of 10 planks, so the new wood has to wait.
    Put(FabriqueSlots::Input, "res_wood", 2);
    UpdateAfter(Hour);
    EXPECT_EQ(State().CurrentReciepeInProgress, std::nullopt);
    // Emptying the output starts the next cycle at once, without an update: 15 s later 45 s are
    // left.
    Storages().AddFrom(State().InventoryId, InventoryId, FabriqueSlots::Output);
    EXPECT_EQ(Counted(ActionType::Get, "res_plank"), 10);
    Wait(15 * Second);
    EXPECT_EQ(Fabriques().GetMsToEnd(State()), 45 * Second);
    // A factory's cycle ends at exactly 60 s, while an oven's needs a moment more.
    UpdateAfter(45 * Second);
    EXPECT_EQ(Slots(), "res_wood 1, -, res_plank 1");
}

// The output now holds stone, which planks cannot join, so no cycle may run and the 4 wood stay.
TEST_F(Workshop, AnItemSwappedIntoTheOutputDoesNotTurnIntoProduct) {
    Sawmill(5);
    UpdateAfter(Minute);
    Inventory().Add("res_stone", 3);
    Storages().Swap(State().InventoryId, InventoryId, FabriqueSlots::Output, 0);
    UpdateAfter(Hour);
    EXPECT_EQ(Slots(), "res_wood 4, -, res_stone 3");
}

// The listener calls UpdateState from within an update. In 150 s there is still time for just two
// cycles.
TEST_F(Workshop, AListenerThatAsksForAnUpdateGainsNoCycle) {
    Get<StatisticModule>().onStatsChanged.Add(this, [this] { Fabriques().UpdateState(); });
    Sawmill(5);
    UpdateAfter(150 * Second);
    EXPECT_EQ(Slots(), "res_wood 3, -, res_plank 2");
    Oven(5, "res_wood", 5);
    UpdateAfter(150 * Second);
    EXPECT_EQ(Slots(), "res_ore 3, res_wood 3, res_ingot 2");
}

TEST_F(Workshop, ASpeedUpCostsACoinForEachMinuteBegun) {
    design.Set("FabriqueReciepes", R"({"RecipeId": "slow", "ProductId": "res_plank", "FactoryID": "furniture_sawmill",
                                       "Count": 1, "Requirements": {"res_wood": 1}, "CraftTimeInSeconds": 1800})");
    Sawmill(3);
    // Whole seconds count, rounded up to minutes, with 1 as the least: 60'999 ms are 60 s and cost
    // 1, 61 s cost 2. The times have to fall, because the clock is only moved forward.
    const std::pair<int64_t, int> prices[] = {{125'000, 3}, {61'000, 2}, {60'999, 1}, {60'000, 1}, {59'999, 1}, {0, 1}};
    for (const auto& [left, price] : prices) {
        Wait(Fabriques().GetMsToEnd(State()) - left);
        EXPECT_EQ(Price(), price) << left;
    }

    // The clock has ended that one: it is the next that is bought.
    EXPECT_EQ(SpeedUp(), 30);
    // The first purchase took 1800 s for 30 coins. This one is refused: it makes no plank and the
    // money stays at 0.
    EXPECT_EQ(SpeedUp(), -1);
    EXPECT_EQ(Slots(), "res_wood 1, -, res_plank 2");
    EXPECT_EQ(Get<MoneyModule>().GetMoneyAmount(), 0);
}

// The first purchase takes 60 s off a fire of 100 s. The second finds 40 s, still finishes its
// ingot and leaves the oven stopped without fuel.
TEST_F(Workshop, ASpeedUpBurnsTheFuelThatTheCycleWouldHave) {
    Oven(5, "res_wood", 1);
    EXPECT_EQ(SpeedUp(), 1);
    EXPECT_EQ(State().EndFuelTime, Now() + 40 * Second);
    EXPECT_EQ(SpeedUp(), 1);
    EXPECT_EQ(Slots(), "res_ore 3, -, res_ingot 2");
    EXPECT_TRUE(State().IsProgressStoped);
}

TEST_F(Workshop, IdsAreReusedAndOnlyOvensAndFactoriesGetOne) {
    for (const int id : {0, 1, 2}) EXPECT_EQ(Fabriques().RegisterNew("furniture_garden", FabriqueState::Normal), id);
    // Read beforehand, because the state goes with the fabrique.
    const int storage = Fabriques().GetConcreteFabriqueinfo(1).InventoryId;
    Fabriques().UnRegisterFabrique(1);
    EXPECT_FALSE(Storages().Contains(storage));
    EXPECT_THROW(Fabriques().UnRegisterFabrique(1), Error);

    EXPECT_EQ(ErrorOf([&] { Fabriques().RegisterNew("decor_table_wood", FabriqueState::Normal); }),
              "fabriqueId decor_table_wood");
    // The refused table has used up no id, so the freed 1 is given out again, not 3.
    EXPECT_EQ(Fabriques().RegisterNew("furniture_garden", FabriqueState::Normal), 1);
}

// Registering a fabrique as broken also makes its contract, so doing that by hand fails. Each of
// the two contracts asks for 2 stones, hence the 4 below.
TEST_F(Workshop, CompletingItsContractRepairsABrokenFabrique) {
    const int other = Get<ItemsTradeModule>().RegisterTrade("drop_stone");
    const int id = Fabriques().RegisterNew("furniture_smelter", FabriqueState::Broken);
    EXPECT_EQ(ErrorOf([&] { Get<BrokenFabriquesModule>().RegisterBrokenFabrique(id, "furniture_smelter"); }),
              "fabriqueId already registered");
    const int repair = Get<BrokenFabriquesModule>().GetTradeIdByFabrique(id);
    Reload();
    // Taken after the reload, which replaces the modules that such references point into.
    const ConcreteFabriqueState& smelter = Fabriques().GetConcreteFabriqueinfo(id);
    Listen<FabriqueStateChangeEvent>();

    Inventory().Add("res_stone", 4);
    // The unrelated contract comes first: the check at the start of the second round shows that it
    // repaired nothing.
    for (const int trade : {other, repair}) {
        EXPECT_EQ(smelter.StateOfFabrique, FabriqueState::Broken);
        Get<ItemsTradeModule>().AddItemsFromPlayerInvetory(trade, 0);
        EXPECT_TRUE(Get<ItemsTradeModule>().CompleteTrade(trade));
    }
    EXPECT_EQ(smelter.StateOfFabrique, FabriqueState::Normal);
    // It is normal already, so this call must add neither an event nor a count.
    Fabriques().SetFabriqueToNormal(id);
    EXPECT_THAT(Heard(), ElementsAre("FabriqueStateChangeEvent"));
    EXPECT_EQ(Counted(ActionType::Build, "furniture_smelter"), 1);
    EXPECT_EQ(Counted(ActionType::PrebuildRecovery, "furniture_smelter"), 1);
    EXPECT_THROW(Get<BrokenFabriquesModule>().GetTradeIdByFabrique(id), Error);
}

} // namespace
} // namespace mt::test
