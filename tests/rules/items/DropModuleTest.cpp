/*
 * Checks how a drop is rolled through three tables: a root row lists slots, each slot names a
 * tier, a tier row picks a block, and a block row gives the item with its count and wear.
 * DropModule keeps a seed and a step, and these decide a roll completely, so a saved game repeats
 * its drops. The fixture adds tiers for the special cases, and Define ties them to a drop id.
 * Previews are checked last, as they read the same tables without rolling.
 */
#include <map>

#include "rules/RulesTest.h"
#include "rules/items/DropModule.h"

namespace mt::test {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Key;

// Besides ordinary rows the tables hold deliberate edge cases: a weight of 0, a missing weight and
// a block that does not exist. They do no harm until a drop that names them is rolled.
class Drops : public RulesTest {
protected:
    Drops() {
        design.Add("TierDiceDef", R"(
            {"TierId": "either", "BlockId": "block_wood", "Weight": 1},
            {"TierId": "either", "BlockId": "block_lootbox", "Weight": 0},
            {"TierId": "either", "BlockId": "block_stone", "Weight": 3},
            {"TierId": "tools", "BlockId": "axes", "Weight": 1},
            {"TierId": "hollow", "BlockId": "missing", "Weight": 1},
            {"TierId": "weightless", "BlockId": "axes"})");
        design.Add("BlockDiceDef", R"({"BlockId": "axes", "Id": "tool_axe", "Count": 3, "Weight": 1,
                                       "DurabilityMinMult": 0.5, "DurabilityMaxMult": 0.8})");
    }

    // The slots are inserted as bare JSON, so a caller can pass quoted tier names as well as empty
    // strings and null. Calling it twice with one id gives that drop two root rows.
    void Define(std::string_view dropId, std::string_view slots) {
        design.Add("RootDiceDef", fmt::format(R"({{"DropId": "{}", "Slots": [{}], "Weight": 1}})", dropId, slots));
    }

    // Joins the item ids with spaces in the order of the drop, so order and number of entries are
    // compared along with the ids.
    static std::string Ids(const DropResult& drop) {
        std::string ids;
        for (const DropResultItem& item : drop.Items) ids += (ids.empty() ? "" : " ") + item.ID;
        return ids;
    }
    std::string Roll(std::string_view dropId) { return Ids(Get<DropModule>().GetDrop(dropId)); }
};

TEST_F(Drops, RowsComeInProportionToTheirWeight) {
    Define("one", R"("either")");
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[Roll("one")];
    // The loot box has weight 0 and must not come up at all. The map sorts its keys, so their
    // order here says nothing about the rolls.
    EXPECT_THAT(counts, ElementsAre(Key("res_stone"), Key("res_wood")));
    // Wood has weight 1 of 4, which makes 1000 of 4000 rolls. The standard deviation is about 27,
    // so a margin of 120 leaves ample room for chance.
    EXPECT_NEAR(counts["res_wood"], 1000, 120);
}

TEST_F(Drops, ATierGivesEachBlockOnceAndDoesNotWaitForAWeightlessOne) {
    // Empty and null slots are skipped. The first two turns of the tier give wood and stone in
    // some order; the third has only the weightless loot box left and gives nothing instead of
    // searching on. The last slot is another tier, so it may give wood again.
    Define("thrice", R"("either", "", null, "either", "either", "tier_wood")");
    for (int i = 0; i < 20; ++i)
        EXPECT_THAT(Roll("thrice"), AnyOf("res_wood res_stone res_wood", "res_stone res_wood res_wood"));
}

TEST_F(Drops, AllTablesOfARollStartFromTheSameDraw) {
    Define("pair", R"("halves")");
    design.Add("TierDiceDef", R"({"TierId": "halves", "BlockId": "A", "Weight": 1},
                                 {"TierId": "halves", "BlockId": "B", "Weight": 1})");
    design.Add("BlockDiceDef", R"(
        {"BlockId": "A", "Id": "res_wood", "Weight": 1}, {"BlockId": "A", "Id": "res_rope", "Weight": 1},
        {"BlockId": "B", "Id": "res_ore", "Weight": 1}, {"BlockId": "B", "Id": "res_stone", "Weight": 1})");
    // A draw in the lower half picks A and then, used again, the first row of A, which is wood.
    // One in the upper half picks B and its second row, stone. Separate draws would also bring
    // rope and ore.
    for (int i = 0; i < 40; ++i) EXPECT_THAT(Roll("pair"), AnyOf("res_wood", "res_stone"));
}

TEST_F(Drops, EachDurableUnitIsAnEntryWithItsOwnWear) {
    Define("kit", R"("tier_wood", "tools")");
    const auto items = Get<DropModule>().GetDrop("kit").Items;
    // The range 0.5 to 0.8 is written as its middle 0.65 with a margin of 0.15. Three axes come as
    // three entries of one, while the wood stays together as a stack of 3.
    const auto axe = FieldsAre("tool_axe", 1, testing::FloatNear(0.65f, 0.15f));
    ASSERT_THAT(items, ElementsAre(FieldsAre("res_wood", 3, 1), axe, axe, axe));
    EXPECT_NE(items[1].DurabilityMult, items[2].DurabilityMult);
}

TEST_F(Drops, ARollFollowsFromTheSavedSeedAndStep) {
    Define("one", R"("either")");
    // One roll before saving moves the step on from 0, so the save has to carry the step and not
    // just the seed.
    Roll("one");
    const Bytes save = Save();
    std::vector<std::string> rolls(30);
    for (std::string& roll : rolls) roll = Roll("one");

    Load(save);
    for (const std::string& roll : rolls) EXPECT_EQ(Roll("one"), roll);
    // A step can also be asked for directly. The first roll used step 0, so rolls[0] belongs to
    // step 1 and rolls[29] to step 30; going backwards shows that no roll depends on the one
    // before.
    for (size_t step = rolls.size(); step > 0; --step)
        EXPECT_EQ(Ids(Get<DropModule>().GetDrop("one", step)), rolls[step - 1]);
    // A roll at a given step leaves the counter just after it. The last one asked for was step 1,
    // hence 2.
    EXPECT_EQ(Get<DropModule>().State.Step, 2u);
}

TEST_F(Drops, AMissingTableFailsWithoutUsingUpTheStep) {
    Define("noTier", R"("missing")");
    Define("noBlock", R"("hollow")");
    Define("noWeight", R"("weightless")");
    Define("nothing", R"("")");
    EXPECT_EQ(ErrorOf([&] { Roll("x"); }), "Root table with id:x not found in cache");
    EXPECT_EQ(ErrorOf([&] { Roll("noTier"); }), "Tier table with id: missing not found in cache");
    EXPECT_EQ(ErrorOf([&] { Roll("noBlock"); }), "Block with id: missing not found in cache");
    EXPECT_EQ(ErrorOf([&] { Roll("noWeight"); }), "no row of the drop table weightless has any weight");
    EXPECT_EQ(Roll("nothing"), "");
    // Only the drop with the empty slot succeeded. The four failures before it left the step where
    // it was.
    EXPECT_EQ(Get<DropModule>().State.Step, 1u);
}

TEST_F(Drops, PreviewsNeedNoRoll) {
    // Two root rows for one drop, so the preview has to go through both. The empty slots outnumber
    // each of the tiers but must not win the count.
    Define("tie", R"("", "", "", "either", "tools")");
    Define("tie", R"("tools", "either", "tier_wood")");
    Define("mostlyTools", R"("either", "tools", "tools")");
    Define("noWeight", R"("weightless")");
    const auto& drops = Get<DropModule>();

    // Each item is listed once, in the order first met, and its counts are not added up: wood
    // stays at 3 though two tiers give it. Even the loot box of weight 0 is listed.
    EXPECT_THAT(drops.GetAllPossibleDrop("tie"), ElementsAre(FieldsAre("res_wood", 3), FieldsAre("lootbox", 1),
                                                             FieldsAre("res_stone", 2), FieldsAre("tool_axe", 3)));
    EXPECT_TRUE(drops.GetAllPossibleDrop("x").empty());
    // The tiers either and tools are equally frequent, and the one met first wins; within it stone
    // has weight 3 against 1 for wood. In the next drop tools fills two of three slots, so the axe
    // wins.
    EXPECT_EQ(drops.GetMostPossibleItemIdInDrop("tie"), "res_stone");
    EXPECT_EQ(drops.GetMostPossibleItemIdInDrop("mostlyTools"), "tool_axe");
    EXPECT_THROW(drops.GetMostPossibleItemIdInDrop("noWeight"), Error);
    EXPECT_THROW(drops.GetMostPossibleItemIdInDrop("x"), Error);
}

} // namespace
} // namespace mt::test
