/*
 * Opens the developer scene that lists servers, once with a configuration from a local web server
 * and once per language with no address set, and checks the texts shown.
 */
#include "services/platform/Verify.h"
#include "support/Game.h"
#include "support/WebServer.h"

namespace mt::test {
namespace {

using testing::IsEmpty;

TEST(ServerListScene, ShowsWhatCame) {
    WebServer web;
    web.Get("/RaftConfig", [](auto&, auto& response) {
        response.set_content(R"({"Servers": {"MultiplayerServer": {"JsonDict": {
            "Primary": {"IPAdress": "10.0.0.1", "Port": 8092}, "Secondary": {"IPAdress": "10.0.0.2", "Port": 8093}}}},
            "Versions": {"Android": {"Current": [1, 4], "Update": [1, 2]}}})",
                             "application/json");
    });
    // The address is set before the game starts, since the scene loads from it.
    UseConfigServer(web.Start());
    Game game({.scene = "Dev/ServerList", .developer = true});
    // The reply arrives while the game runs, so the texts are read only once it is loaded.
    game.WaitUntil([] { return Verify::Instance()->JsonLoaded; });
    EXPECT_TRUE(IsTextShown("The server list is loaded"));
    // The reply has no Ratings entry, hence "not listed".
    EXPECT_TRUE(IsTextShown("MultiplayerServer, Secondary: 10.0.0.2:8093\nRatings, Primary: not listed"));
    // Version parts are joined with a dot: [1, 4] reads 1.4.
    EXPECT_TRUE(IsTextShown("Android versions: current 1.4, update 1.2"));
    EXPECT_THAT(ClippedLabels(), IsEmpty());
    Shot("server_list");
}

class ServerListLook : public testing::TestWithParam<LanguageType> {};

TEST_P(ServerListLook, SaysThatNoAddressIsSet) {
    Game game({.scene = "Dev/ServerList", .developer = true, .language = GetParam()});
    // Without UseConfigServer there is nothing to load.
    EXPECT_FALSE(Verify::Instance()->JsonLoaded);
    EXPECT_TRUE(IsTextShown(Localize("server_list_no_address")));
    EXPECT_THAT(ClippedLabels(), IsEmpty());
    Shot(fmt::format("server_list_none_{}", NameOf(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(ServerListScene, ServerListLook,
                         testing::Values(LanguageType::en, LanguageType::es, LanguageType::pt, LanguageType::ru));

} // namespace
} // namespace mt::test
