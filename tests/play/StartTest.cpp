#include "app/settings/SettingsUI.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "host/TokenManager.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "support/Game.h"
#include "ui/SimpleUI.h"

namespace mt::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

std::string FileText(std::string_view name) {
    return std::string(AsText(Files::Read(DataFolder::Path() / name).value()));
}

void OpenSettings(Game& game) {
    SimpleUI::Show<SettingsUI>();
    game.Frames(1);
}

TEST(Start, AStrangerAgreesOnceAndArrives) {
    Game game({.scene = "PrivacyPolicy", .fresh = true, .arrives = false});
    game.Tap("I agree");
    EXPECT_EQ(Scene::ActiveName(), "PrivacyPolicy");
    game.Tap("Toggle");
    Shot("agreement");
    EXPECT_THAT(ClippedLabels(), IsEmpty());
    game.Tap("I agree");
    game.WaitUntil([] { return IsTextShown("Charting"); });
    Shot("loading");
    game.WaitForArrival();
    EXPECT_EQ(Scene::ActiveName(), "HomeLocation");
    const std::string token = TokenManager::Token();

    game.Restart();
    game.WaitForArrival();
    EXPECT_THAT(FileText("LogFile.old"), testing::StartsWith("START NEW DEBUG SESSION\r\nOS: "));
    EXPECT_THAT(FileText("analytics.jsonl"), HasSubstr(R"("IslandEnter","values":{"lvl":1,"source":"HomeLocation"})"));
    for (const auto& file : std::filesystem::recursive_directory_iterator(DataFolder::Path())) {
        if (!file.is_regular_file()) continue;
        EXPECT_THAT(FileText(file.path().string()), Not(HasSubstr(token))) << file.path();
    }
}

TEST(Start, WaitsForAServerThatComesLate) {
    Game game({.arrives = false});
    game.StopServer();
    game.Restart();
    game.Seconds(19);
    EXPECT_FALSE(IsTextShown(Localize("no_server_title")));
    game.Seconds(2);
    EXPECT_TRUE(IsTextShown(Localize("no_server_title")));
    Shot("no-server");
    game.StartServer();
    game.WaitForArrival();
    EXPECT_FALSE(IsTextShown(Localize("no_server_title")));
}

TEST(Settings, TakeEffectAndLast) {
    Resources::Provide("Configs/Settings", R"({"applicationId": "test", "serverPort": 1, "connectionKey": "marrowtide",
        "supportMail": "help@example.org", "privacyPolicyUrl": "https://example.org/privacy"})");
    Game game;
    OpenSettings(game);
    Shot("settings");
    game.Tap("Quality/Better");
    game.Tap("Quality/Lower");
    EXPECT_EQ(Graphics::Quality(), 5);
    game.Tap("Mute");
    EXPECT_EQ(Audio::MasterVolume(), 0);
    game.Tap("Name/TextInput");
    game.Type("\b\b\b\bAda");
    game.Tap("Fps");
    game.Tap("OK");
    game.Tap("Links/Agreement");
    game.Tap("Links/Support");
    EXPECT_THAT(OpenedUrls(),
                testing::ElementsAre("https://example.org/privacy",
                                     "mailto:help@example.org?subject=Marrowtide%20help%20request%20" +
                                         TokenManager::PublicId() + "&body=Describe%20your%20problem%20here."));

    game.Tap("Language/DropDown");
    game.Tap("Русский");
    EXPECT_TRUE(IsTextShown("Настройки"));
    EXPECT_THAT(ClippedLabels(), IsEmpty());
    Shot("settings-ru");
    game.Press(Key::Escape);
    EXPECT_FALSE(IsTextShown("Настройки"));

    game.Restart();
    EXPECT_EQ(Localize("settings_title_key"), "Настройки");
    EXPECT_EQ(Graphics::Quality(), 4);
    EXPECT_EQ(Audio::MasterVolume(), 0);
    EXPECT_EQ(Screen::FrameRateCap(), 60);
    EXPECT_EQ(Rules<PlayerStatsModule>().GetName(), "Ada");
}

TEST(Settings, StartingOverErasesOnlyWhenTheServerHas) {
    Game game({.prepare = [](SharedLogicCore& save) { save.Get<MoneyModule>().AddMoney(70); }});
    OpenSettings(game);
    game.Interfere([](const CmdRequest& request, auto&) {
        return CmdResponse{.Time = request.Time, .Command = request.Command, .Status = ResponseStatus::ServerIsBusy};
    });
    ExpectLoggedError("error in SaveData  ServerIsBusy");
    game.Tap("Links/Reset");
    game.Seconds(0.3f);
    Shot("start-over");
    game.Tap("Yes");
    game.Tap("OK");
    game.Interfere({});
    Rules<MoneyModule>().AddMoney(1);
    game.Restart();
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), 101);

    OpenSettings(game);
    game.Tap("Links/Reset");
    game.Tap("Yes");
    EXPECT_TRUE(Frame::HasQuit());
    game.Restart();
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), 30);
}

} // namespace

} // namespace mt::test
