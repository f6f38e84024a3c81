/*
 * Checks the localization tables. The keys that the design data names must exist in English, and
 * the Spanish, Portuguese and Russian tables must have the same keys as English, with no empty
 * text and the same placeholders.
 */
#include <map>
#include <regex>

#include "content/Content.h"
#include "engine/base/Json.h"
#include "engine/base/Resources.h"

namespace mt::test {
namespace {

using Table = std::map<std::string, std::string>;

Table TableOf(std::string_view language) {
    const Json file = Resources::ParseJson(fmt::format("Localization/{}", language));
    Table table;
    for (const Json& entry : file.Members()) table[entry.Key()] = entry.AsText();
    return table;
}

// Gives a set, so a translation may reorder or repeat placeholders. The part after the number
// counts: "{0} of {1:N0}" gives {0} and {1:N0}, and a translation with a bare {1} would differ.
Ids PlaceholdersOf(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+[^}]*\})");
    return {std::sregex_token_iterator(text.begin(), text.end(), placeholder), {}};
}

std::vector<std::string> KeysOfTheDesignData() {
    std::vector<std::string> keys = Definitions::GetAllLocalizeKeys();
    const auto add = [&](const std::vector<std::string>& more) { keys.insert(keys.end(), more.begin(), more.end()); };
    for (const auto& chest : GetAll<IslandChests>()) add({chest.Id});
    for (const auto& piece : GetAll<FurnituresItems>()) add({piece.FloorLimitKey()});
    for (const auto& trade : GetAll<TradeConfig>()) add({trade.Description});
    for (const auto& goal : GetAll<QuestConditionsConfig>()) add({goal.ConditionInfo, goal.ConditionHelpInfo});
    for (const auto& quest : GetAll<QuestConfig>()) {
        add(quest.QuestDialogueStart);
        add(quest.QuestDialogueEnd);
    }
    for (const auto& card : GetAll<ShopResource>())
        add({card.GetNameKey(), card.GetDescriptionKey(), card.GetCounterKey(), card.GetMasterpackDescriptionKey()});
    return keys;
}

TEST(Texts, CoverTheDesignData) {
    const Table english = TableOf("en");
    for (const std::string& key : KeysOfTheDesignData()) EXPECT_TRUE(english.contains(key)) << key;
}

TEST(Texts, AgreeInAllLanguages) {
    const Table english = TableOf("en");
    for (const char* language : {"es", "pt", "ru"}) {
        SCOPED_TRACE(language);
        Table table = TableOf(language);
        for (const auto& [key, text] : english) {
            // Indexing adds an empty text for a missing key, so a missing key and an empty
            // translation fail alike. The loop over the table below is not misled, because keys
            // added here are English ones.
            EXPECT_NE(table[key], "") << key;
            EXPECT_EQ(PlaceholdersOf(table[key]), PlaceholdersOf(text)) << key;
        }
        for (const auto& [key, text] : table) EXPECT_TRUE(english.contains(key)) << key;
    }
}

} // namespace
} // namespace mt::test
