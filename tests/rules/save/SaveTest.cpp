/*
 * Pins the format of saves and commands, and checks that older saves are brought up to version 5
 * on loading. LoadVersion builds a save by hand from module states, each filed under the hash of
 * its module, and marks it with a version; the tests then read the modules to see what was kept,
 * changed or dropped. Where several versions share a test, each load replaces the game left by the
 * one before.
 */
#include "core/Hex.h"
#include "core/logic/ModuleRegistry.h"
#include "rules/ItemsTest.h"
#include "rules/economy/TradeIslandModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/SkillpointsModule.h"
#include "rules/player/TutorialModule.h"
#include "rules/save/OldRecords.h"
#include "rules/save/SampleModules.h"
#include "rules/save/SavesMigrationModule.h"

namespace mt::test {
namespace {

const ModuleRegistry& Registry() { return ConcreteSLCreater::Registry(); }

// The state's type is chosen by the caller and not tied to the module, so a record of an old shape
// can be filed under the hash of the present module.
template <class Module, class State>
SaveMap::value_type Entry(const State& state) {
    return {Registry().HashOf<Module>(), Serializer::Serialize(state)};
}

class Saves : public ItemsTest {
protected:
    void LoadVersion(uint16_t version, SaveMap states) {
        // Version 0 stands for a save without any version entry, so nothing is added for it.
        if (version > 0) states.insert(Entry<SavesMigrationModule>(SavesMigrationModuleState{version}));
        Load(Serializer::Serialize(states));
    }
};

TEST_F(Saves, HoldTheAgreedBytes) {
    // The expected bytes are written out rather than computed, so a change in field order, number
    // format or module hash fails here instead of making existing saves unreadable.
    EXPECT_EQ(core->SerializedState(), Hex("81 D2 98 A8 64 DE C4 02 91 05"));
    EXPECT_EQ(core->SerializesHash(), -2103256017);
    EXPECT_EQ(Registry().HashOf<EnergyModule>(), -42445159);
    EXPECT_EQ(Get<EnergyModule>().GetSerializedState(), Hex("96 64 64 CE 00 04 93 E0 00 00 00"));
    EXPECT_EQ(Get<TradeIslandModule>().GetSerializedState(), Hex("93 00 00 C0"));
    EXPECT_FALSE(ConcreteSLCreater::CheckIsCorrect(Hex("91 05")));
}

TEST_F(Saves, CarryTheDebugIdsInTheirOrder) {
    EXPECT_EQ(Get<DebugModule>().GetSerializedState(), Hex("93 00 00 00"));
    // Three different ids are needed, because equal ones would hide two fields that had changed
    // places.
    LoadVersion(5, {Entry<DebugModule>(DebugState{.DebugBoxId = 1, .DebugOvenId = 2, .DebugFactorieId = 3})});
    EXPECT_EQ(Get<DebugModule>().GetInfo().DebugOvenId, 2);
    EXPECT_EQ(Get<DebugModule>().GetSerializedState(), Hex("93 01 02 03"));
}

TEST_F(Saves, EveryCommandDispatches) {
    const auto& codes = Registry().HashMaps().MethodNameToMethdoCode;
    EXPECT_EQ(Registry().Types().size(), 36);
    EXPECT_EQ(codes.size(), 71);
    EXPECT_EQ(codes.at("EnergyModule.BuyEnergy"), 9);
    EXPECT_EQ(codes.at("TimeModule.Reset"), 71);
    // The sum must land in ExampleModule2 alone; ExampleModule keeps sums as well and has to stay
    // empty.
    EXPECT_EQ(core->ProcessCommand(20, Hex("92 02 03")), Hex("05"));
    EXPECT_THAT(Get<ExampleModule2>().GetSums(), testing::ElementsAre(5));
    EXPECT_THAT(Get<ExampleModule>().GetSums(), testing::IsEmpty());
    EXPECT_EQ(ErrorOf([this] { core->ProcessCommand(72, Hex("90")); }), "72");

    // Given nil for every argument, most commands refuse; but none for want of a way to decode its arguments.
    for (const auto& [code, command] : Registry().HashMaps().MethodCodeToMethdoInfo) {
        // One empty optional for each parameter, so the number of arguments is right and just
        // their values are nil.
        const Bytes nils = Serializer::Serialize(std::vector<std::optional<int>>(command->ParameterTypes().size()));
        EXPECT_THAT(ErrorOf([&, code = code] { core->ProcessCommand(code, nils); }),
                    testing::Not(testing::HasSubstr(" takes ")))
            << command->Name();
    }
}

TEST_F(Saves, OldEquipmentMovesIntoSlots) {
    // Covers each field of the old record, with a helm entry that holds no item. The 20 has to
    // come back as durability and the 3 as a count.
    const EquipmentModuleStateOld old{.Equips = {{EquipType::boots, {"armor_boots_copper", 20}}, {EquipType::helm, {}}},
                                      .MainWeapon = {"weapon_hand"},
                                      .FastUsagSlot = {"food_water", 0, 3},
                                      .BugSlot = "bag_small"};
    LoadVersion(0, {Entry<EquipmentModule>(old)});
    EXPECT_EQ(Equipment().GetFreeStacksCount(), 4);
    EXPECT_EQ(Equipment().GetEquip(EquipType::boots)->Durability(), 20);
    EXPECT_EQ(Equipment().GetEquip(EquipType::fastslot)->CollectedCount, 3);
    EXPECT_TRUE(Equipment().IsBugEquiped("bag_small"));
}

TEST_F(Saves, OldCheatedSkillPointsAreDropped) {
    // Below version 2, 999 points or more are reset to nothing, while 998 is kept. From version 2
    // on, 999 is left as it is.
    for (const auto& [version, old, kept] :
         {std::tuple(1, 998u, 998), {1, 999u, 0}, {0, UINT32_MAX, 0}, {2, 999u, 999}}) {
        LoadVersion(version, {Entry<SkillpointsModule>(SkillpointsStateOld{old})});
        EXPECT_EQ(Get<SkillpointsModule>().GetPoints(), kept);
    }
}

TEST_F(Saves, OldIslandsStartAfreshWithoutTheirStorages) {
    const int own = Chest({{"res_wood", 1}});
    const int crate = Chest({{"res_stone", 1}});
    const IslandObjectStateOld old{.Info = {{"Grove", {{0, {7, {{.InventoryId = crate}, {.InventoryId = -1}}}}}}},
                                   .FirstIslandExited = true};
    // The storages are copied before the first load, since that load removes the crate's storage
    // and the second version needs it again.
    const SaveMap states{Entry<IslandObjectsModule>(old), Entry<StoragesModule>(Storages().State)};
    for (const uint16_t version : {2, 3}) {
        LoadVersion(version, states);
        EXPECT_TRUE(Storages().Contains(own) && !Storages().Contains(crate));
        EXPECT_TRUE(Get<IslandObjectsModule>().IsFirstIslandExitted());
        EXPECT_FALSE(Get<IslandObjectsModule>().GetIslandInfo("Grove"));
    }
}

TEST_F(Saves, AnOldUnfinishedTutorialStartsTheGameAgain) {
    // The 7 skill points show which path was taken: they are lost when version 4 has an unfinished
    // tutorial, and kept when it was completed or the save is already version 5.
    for (const auto& [version, step, kept] :
         {std::tuple(4, TutorialStep::Chop, 0), {4, TutorialStep::Completed, 7}, {5, TutorialStep::Chop, 7}}) {
        LoadVersion(version,
                    {Entry<TutorialModule>(TutorialState{step}), Entry<SkillpointsModule>(SkillpointsState{7})});
        EXPECT_EQ(Get<SkillpointsModule>().GetPoints(), kept);
        EXPECT_EQ(Get<SavesMigrationModule>().State.Version, 5);
    }
    // A save newer than version 5 is refused with an exception rather than loaded.
    EXPECT_THROW(LoadVersion(6, {}), DeprecatedClientExcepton);
}

} // namespace

} // namespace mt::test
