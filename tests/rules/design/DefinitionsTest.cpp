/*
 * Checks how design records are read from the Def/Export resource and found again by id, hash and
 * type, and also covers island maps and the comparison of a counter with a designed value. A test
 * fills the resource either through TestDesign, which brings a ready set of records, or through
 * Provide with entries built by Entry. The text is judged when a lookup needs it, so bad data
 * shows as an error from the lookup and not from Provide.
 */
#include "core/HashHelper.h"
#include "engine/base/Resources.h"
#include "rules/TestDesign.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/design/IslandMap.h"
#include "rules/design/WorldRecords.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;

// Builds one entry of the export from a type name and its records, which are bare JSON objects
// separated by commas; an empty string gives an entry without records. Three types get the shorter
// prefix, so the reader has to recognise types under both forms.
std::string Entry(std::string_view type, std::string_view records) {
    const bool isShort = type == "ToolsGameItem" || type == "Consumables" || type == "QuestRequiresConfig";
    return fmt::format(R"({{"TypeName": "{}ConcreteSharedLogic.src.Items.{}", "Data": [{}]}})",
                       isShort ? "" : "SharedLogic.", type, records);
}

void Provide(const std::string& entries) { Resources::Provide("Def/Export", "[" + entries + "]"); }

TEST(Definitions, FindsItemsByIdHashAndKind) {
    const TestDesign design;
    const GameItem& axe = Definitions::Item("tool_axe");
    // Addresses are compared, so the lookup by hash has to lead to the very same record and not to
    // an equal copy.
    EXPECT_EQ(&Definitions::Item(HashHelper::ComputeHash("tool_axe")), &axe);
    EXPECT_EQ(Definitions::Require<ToolsGameItem>("tool_axe").ToolType, ToolTypes::tool_axe);
    EXPECT_EQ(axe.As<IDurabityble>()->GetDurability(), 100);
    // An item of another kind gives null, whereas an id that no item has makes Get throw, as
    // checked below. TryGet gives null for the unknown id.
    EXPECT_EQ(Definitions::Get<Consumables>("tool_axe"), nullptr);
    EXPECT_EQ(Definitions::TryGet<GameItem>("nothing"), nullptr);
    EXPECT_EQ(Definitions::GetAll<GameItem>().size(), 1u) << "the kinds are not included";

    EXPECT_EQ(ErrorOf([] { Definitions::Get<Consumables>("nothing"); }), "item not found nothing");
    EXPECT_EQ(ErrorOf([] { Definitions::Item(0); }), "item not found 0");
    EXPECT_EQ(ErrorOf([] { Definitions::Require<BagDef>("tool_axe"); }), "tool_axe is no BagDef");
}

TEST(Definitions, FindsOtherRecords) {
    const TestDesign design;
    EXPECT_EQ(Definitions::Require<Island>("region1_trader").IslandType, IslandType::TraderIsland);
    EXPECT_THAT(Definitions::TryGetRecipe("tool_axe")->Requirements, ElementsAre(Key("res_wood"), Key("res_stone")));
    EXPECT_EQ(Definitions::CraftRecipesHashMap().at(HashHelper::ComputeHash("tool_axe")), "tool_axe");
    EXPECT_EQ(&Definitions::GetIIslandSpawnable("palm"), Definitions::TryGet<IslandPrefabs>("palm"));
    EXPECT_EQ(ErrorOf([] { Definitions::GetIIslandSpawnable("ufo"); }), "iisalndspawnable not found ufo");
}

TEST(Definitions, JoinsTheEntriesOfATypeInFileOrder) {
    // Rarity is written once as a number and once as a name, and both forms must be read.
    Provide(Entry("BagDef", R"({"Id": "c", "Rarity": 2})") + "," + Entry("Consumables", R"({"Id": "b"})") + "," +
            Entry("BagDef", R"({"Id": "a", "Rarity": "mythical"})") + "," + Entry("CraftRecipe", ""));

    const auto& bags = Definitions::GetAll<BagDef>();
    ASSERT_EQ(bags.size(), 2u);
    EXPECT_EQ(&Definitions::Item("c"), &bags[0]);
    EXPECT_EQ(bags[0].RarityIconName(), "slot-frame-blue");
    EXPECT_EQ(GameItem::RarityComparer(bags[0], bags[1], 1), -1);
    // Item names follow the file across types: c, b, a. The localize keys go type by type instead,
    // so both bags come before b although b stands between them in the file.
    EXPECT_THAT(Definitions::GetAllGameitemsNames(), ElementsAre("c", "b", "a"));
    EXPECT_THAT(Definitions::GetAllLocalizeKeys(),
                ElementsAre("c_key", "c_description", "a_key", "a_description", "b_key", "b_description"));

    // A type listed without records gives an empty list, but GetAll throws for a type that the
    // export does not list. TryGet still answers null for such a type.
    EXPECT_TRUE(Definitions::GetAll<CraftRecipe>().empty());
    EXPECT_THROW(Definitions::GetAll<Island>(), Error);
    EXPECT_EQ(Definitions::TryGet<Island>("a"), nullptr);
}

TEST(Definitions, BadDataNamesTheRecordAndTheField) {
    // The line break in the first case moves the record to the second line of the export, hence
    // the 2 in its message. The duplicates at the end show that an id must be unique across bags
    // and consumables, and across mobs and chests, not just within one type.
    const std::pair<std::string, std::string> cases[] = {
        {Entry("BagDef", "\n{\"Id\": \"sack\", \"Capacity\": \"big\"}"),
         "Def/Export.json:2: Capacity: expected a whole number (in BagDef \"sack\")"},
        {Entry("BagDef", R"({"Id": "sack", "Capasity": 1})"), "Capasity: unknown field (in BagDef \"sack\")"},
        {Entry("BagDef", R"({"Id": "sack", "Rarity": 9})"), "Rarity: no member has this number"},
        {Entry("BagDef", R"({"Capacity": 1})"), "\"Id\" is missing"},
        {Entry("QuestRequiresConfig", R"({"QuestId": "q", "CompareType": "Bigger"})"), "\"Bigger\" is not one of None"},
        {Entry("Spaceship", ""), "Spaceship\" is no record type"},
        {Entry("BagDef", R"({"Id": "x"})") + "," + Entry("Consumables", R"({"Id": "x"})"), "\"x\" is already defined"},
        {Entry("CraftRecipe", R"({"ProductId": "x"}, {"ProductId": "x"})"), "\"x\" is already defined"},
        {Entry("MobsDef", R"({"Id": "x"})") + "," + Entry("IslandChests", R"({"Id": "x"})"),
         "\"x\" is already defined"},
    };
    for (const auto& [entries, message] : cases) {
        Provide(entries);
        // Asking for item names also brings out errors in quest, recipe and mob records, because
        // the export is checked as a whole.
        EXPECT_THAT(ErrorOf(Definitions::GetAllGameitemsNames), HasSubstr(message));
    }
}

TEST(Definitions, RecordsOutliveAnUpdate) {
    TestDesign design;
    const BagDef& before = Definitions::Require<BagDef>("bag_small");
    // Set replaces all records of the type, which is why bag_large is gone at the end. The failed
    // update that follows must leave these new records in force.
    design.Set("BagDef", R"({"Id": "bag_small", "Capacity": 7})");
    EXPECT_THROW(Definitions::UpdateCalcMaps("[{}]"), ContentError);

    // A reference taken before the change still reads the old 5, so replaced records have to stay
    // alive for code that holds on to them.
    EXPECT_EQ(before.Capacity, 5);
    EXPECT_EQ(Definitions::Require<BagDef>("bag_small").Capacity, 7);
    EXPECT_EQ(Definitions::TryGet<BagDef>("bag_large"), nullptr);
}

TEST(IslandMap, IsReadOnceItExistsAndHashesWithWrapAround) {
    // This failure must not be remembered, or the map provided next would not be found.
    EXPECT_THROW(InslandsMapping::GetMap("Atoll"), ContentError);
    Resources::Provide("Def/IslandsMaps/Atoll", R"({"Hash": 5, "Objects": {
        "7": {"ObjectID": 7, "ConfigID": "abc", "SpawnPosition": {"X": 1, "Z": 3}},
        "2": {"ObjectID": -2147483648, "ConfigID": "abc"}}})");

    const IslandMap& map = InslandsMapping::GetMap("Atoll");
    EXPECT_EQ(&InslandsMapping::GetMap("Atoll"), &map);
    // Objects keep the order and keys of the file: 7 comes before 2, and the second is found under
    // 2 although its ObjectID differs.
    EXPECT_THAT(map.Objects, ElementsAre(Key(7), Key(2)));
    EXPECT_EQ(map.Objects.at(7).SpawnPosition.ToVector3(), Vec3(1, 0, 3));
    // The ObjectID is the smallest 32-bit integer, which brings the arithmetic to the edge where
    // plain signed overflow would be undefined in C++. The fixed results catch any change to the
    // calculation.
    EXPECT_EQ(map.Objects.at(2).ComputeHash(), 1505416533);
    EXPECT_EQ(IslandMap::ComputeHash(map.Objects), 1505416533 - 642067108);
}

TEST(ConfigUtils, ComparesTheCounterWithTheDesignedValue) {
    using enum CompareType;
    const std::pair<CompareType, std::string> cases[] = {{Less, "100"},    {LessEqual, "110"},    {Equal, "010"},
                                                         {Greater, "001"}, {GreaterEqual, "011"}, {NotEqual, "101"}};
    for (const auto& [type, expected] : cases) {
        std::string results;
        // Each digit answers for one counter, 4, 5 and 6 in turn, against the value 5. LessEqual
        // holds for 4 and 5 but not for 6, which gives 110.
        for (const int counter : {4, 5, 6}) results += ConfigUtils::CompareByType(type, counter, 5) ? '1' : '0';
        EXPECT_EQ(results, expected) << NameOf(type);
    }
    EXPECT_EQ(ErrorOf([] { ConfigUtils::CompareByType(None, 1, 1); }), "Compare Type is not valid!");
}

} // namespace
} // namespace mt::test
