/*
 * Checks the way of design data from a spreadsheet to the game: cells become typed JSON fields,
 * marks and validators limit them, the exported list is read by the catalogue, and the sheet and
 * the configurations are loaded from their sources. The cell tests share Converted, which turns
 * both results and failures into text, so that a table of cases can hold either. The later tests
 * use real resources, files and a local web server, and each sets up its own.
 */
#include <map>

#include "engine/base/Resources.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "rules/authoring/Loaders.h"
#include "rules/authoring/SheetMarks.h"
#include "rules/authoring/Validators.h"
#include "rules/design/Conditions.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/design/QuestRecords.h"
#include "support/Test.h"
#include "support/WebServer.h"

namespace mt::test {
namespace {

using testing::HasSubstr;
using Counts = std::map<std::string, int>;

// Runs one cell through the converters as a field of type T. The result is the field's JSON text,
// or "failed: " and the message if a converter throws.
template <class T>
std::string Converted(CellValue cell) {
    // These two are used three times: for the elements of arrays, for the values of dictionaries,
    // and last of all for plain cells.
    const std::vector<Converter> plain{DigitsConverter(), DefaultTypeConverter()};
    const Converter all = CompositeConverter({BoolConverter(), EnumConverter(), DictionaryConverter(plain),
                                              ArrayConverter(plain), CompositeConverter(plain)});
    // The marker shows whether a converter wrote to the field. "half [open" comes back as
    // "untouched": no converter took the cell, and none failed.
    Json record = Json::Object({{"Field", "untouched"}});
    try {
        all->Convert(cell, SheetField::Of<T>("Field"), record);
    } catch (const Error& error) {
        // A failed conversion must not leave half a value behind, such as the 1 of "[1;x]".
        EXPECT_EQ(record["Field"].AsText(), "untouched");
        return std::string("failed: ") + error.what();
    }
    return record["Field"].ToText();
}

// The comma is a decimal sign here, so elements are parted by semicolons: "[1,5; 2.25]" holds two
// numbers. For a bool, "1" is true and the word "true" is not.
TEST(Authoring, GoodCellsTakeTheirFieldsType) {
    const std::pair<std::string, const char*> cases[] = {
        {Converted<int>("1 200"), "1200"},
        {Converted<int>("-4"), "-4"},
        {Converted<float>("0,5"), "0.5"},
        {Converted<bool>("1"), "true"},
        {Converted<bool>("true"), "false"},
        {Converted<CompareType>("Less"), R"("Less")"},
        {Converted<std::optional<int>>(std::nullopt), "null"},
        {Converted<std::vector<int>>("[]"), "[]"},
        {Converted<std::vector<float>>("[1,5; 2.25]"), "[1.5, 2.25]"},
        {Converted<std::vector<std::string>>("[a;b]"), R"(["a", "b"])"},
        {Converted<Counts>("{ rope : 2; nail:10}"), R"({"rope": 2, "nail": 10})"},
        {Converted<std::string>("half [open"), R"("untouched")"},
    };
    // The expected text is parsed and written again, so that spacing cannot make a difference.
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, Json::Parse(expected, "expected").ToText());
}

// An empty text and a cell without a value are different cases, and one bad element or a repeated
// key fails the whole cell.
TEST(Authoring, BadCellsFail) {
    const std::pair<std::string, const char*> cases[] = {
        {Converted<int>("1,5"), "does not suit"},
        {Converted<int>(""), "does not suit"},
        {Converted<uint8_t>("300"), "out of range"},
        {Converted<bool>(std::nullopt), "Bool type can't be null for field Field"},
        {Converted<CompareType>("Bigger"), "failed"},
        {Converted<std::vector<int>>("[1;x]"), "does not suit"},
        {Converted<int>("[1]"), "no array"},
        {Converted<Counts>("{a:1;a:2}"), "already contains key:a"},
        {Converted<Counts>("{a:1;b}"), "has no value"},
    };
    // Only a part of each message is compared. For "Bigger" that part is the prefix which
    // Converted adds, so any error will do.
    for (const auto& [actual, expected] : cases) EXPECT_THAT(actual, HasSubstr(expected));
}

// A number above the range is cut to its upper end, 1.5 to 1, and 0.25 stays as it is. An int
// field throws even for a value within the range.
TEST(Authoring, MarksAndValidatorsBoundWhatIsExported) {
    EXPECT_EQ(PageOf(typeid(BlockDiceDef)), "BaseResDrop");
    const auto range = MarksOf(typeid(BlockDiceDef), "DurabilityMaxMult").Range.value();
    EXPECT_EQ(RangeIfNumeric("1.5", SheetField::Of<float>("Field"), range), 1);
    EXPECT_EQ(RangeIfNumeric("0.25", SheetField::Of<float>("Field"), range), 0.25f);
    EXPECT_THAT(ErrorOf([&] { RangeIfNumeric("1", SheetField::Of<int>(), range); }), HasSubstr("not implemented"));

    const CompositeValidator validator({std::make_shared<LocalizationValidator>()});
    EXPECT_TRUE(validator.IsValid("você"));
    EXPECT_FALSE(validator.IsValid("1ª"));
}

// Export and catalogue have to agree on one shape: an array of groups with the full type name.
TEST(Authoring, TheCatalogueReadsWhatIsExported) {
    const DefCollection levels{"SharedLogic.ConcreteSharedLogic.src.Items.ExperienceDef",
                               {Json::Parse(R"({"Lvl": 2, "XpAbs": 150})", "row")}};
    Json file = Json::Array();
    file.Add(levels.ToJson());
    Resources::Provide("Def/Export", file.ToText());
    EXPECT_EQ(Definitions::GetAll<ExperienceDef>().at(0).XpAbs, 150);
}

TEST(Authoring, TheSpreadsheetIsDownloadedAndAFailureKeepsTheOldOne) {
    const std::filesystem::path file = TemporaryFolder() / "design.ods";
    std::string address;
    {
        WebServer server;
        // The server answers with the Cache-Control header of the request, so the saved file shows
        // what the loader asked for.
        server.Get("/sheet", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Cache-Control"), "text/plain");
        });
        address = server.Start();
        SpreadsheetLoader::Load(address + "sheet", file);
        EXPECT_THROW(SpreadsheetLoader::Load(address + "missing", file), Error);
    }
    // The server's block has ended, so this is a failed connection, after the unknown page above.
    // Neither may touch the file from the first download.
    EXPECT_THROW(SpreadsheetLoader::Load(address + "sheet", file), Error);
    EXPECT_EQ(AsText(Files::Read(file).value()), "no-cache, no-store");
}

// Both places hold the same name with different prices, 2 and 3, so the number tells which one was
// read.
TEST(Authoring, ConfigurationsComeFromTheContentOrTheDataFolder) {
    Resources::Provide("Configs/Prices", R"({"rope": 2})");
    Files::Replace(DataFolder::Path() / "Prices", AsBytes(R"({"rope": 3})"));
    EXPECT_EQ(JsonDataService<Counts>("Prices").GetData().value().at("rope"), 2);
    EXPECT_EQ(JsonDataService<Counts>("Prices", false).GetData().value().at("rope"), 3);
    // Announced before the call that logs it. A missing configuration gives an empty result and
    // does not throw.
    ExpectLoggedError("can't find res: Nothing");
    EXPECT_FALSE(JsonDataService<Counts>("Nothing").GetData());
}

} // namespace
} // namespace mt::test
