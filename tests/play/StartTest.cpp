/*
 * Plays the start of the game and its settings window through a driven Game: agreement, server
 * failures, reload, gift, then each setting and the way out of the window. Data supplied with
 * Resources::Provide goes in before the Game is built, so that the start reads it. Interfere puts
 * made-up replies in place of the server's until it is called with an empty handler. Restart
 * begins the game again on what was saved, so a check after it is a check that a value lasts. A
 * new game holds 30 coins, and the sums expected below build on that.
 */
#include <set>

#include "actors/player/FirstPersonControl.h"
#include "engine/audio/Audio.h"
#include "engine/base/Json.h"
#include "engine/base/Resources.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Ui.h"
#include "host/TokenManager.h"
#include "kit/dialogs/Dialog.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/TutorialModule.h"
#include "services/settings/SettingsController.h"
#include "support/Game.h"

namespace mt::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// The join takes a name relative to the data folder. An absolute name replaces the folder
// altogether, as std::filesystem defines it, so full paths from a directory walk can be passed
// too.
std::string FileText(std::string_view name) {
    return std::string(AsText(Files::Read(DataFolder::Path() / name).value()));
}

void OpenSettings(Game& game) { game.Tap("Menu/Settings"); }

// Found out by trying: W is held for half a second and the main camera must have moved more than
// half a unit. The call therefore shifts the player, and an obstacle straight ahead reads the same
// as a locked movement.
bool CanWalk(Game& game) {
    const Vec3 before = Camera::Main()->Owner().GetPose().position;
    game.Press(Key::W, 0.5f);
    return glm::distance(Camera::Main()->Owner().GetPose().position, before) > 0.5f;
}

TEST(Start, AStrangerAgreesOnceAndArrives) {
    // With arrives off the test itself waits for the arrival, which can't come before the
    // agreement is given.
    Game game({.scene = "PrivacyPolicy", .fresh = true, .arrives = false});
    // The first tap comes with the toggle still unset and must leave the player on the same scene.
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
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the restart loads the token anew.
    const std::string token = TokenManager::Token();

    game.Restart();
    game.WaitForArrival();
    // Read after the restart, when the log of a session has been put aside under this name.
    EXPECT_THAT(FileText("LogFile.old"), testing::StartsWith("START NEW DEBUG SESSION\r\nOS: "));
    EXPECT_THAT(FileText("analytics.jsonl"), HasSubstr(R"("IslandEnter","values":{"lvl":1,"source":"HomeLocation"})"));
    // The token must not reach the disk in any form a plain search would find, so each regular
    // file under the data folder is searched, whatever wrote it. Directories have no text to read
    // and are passed over.
    for (const auto& file : std::filesystem::recursive_directory_iterator(DataFolder::Path())) {
        if (!file.is_regular_file()) continue;
        EXPECT_THAT(FileText(file.path().string()), Not(HasSubstr(token))) << file.path();
    }
}

// The parameter is the frame rate to play at, in frames per second.
class LateServer : public testing::TestWithParam<int> {};

// The player is told after the same time at any frame rate, although the game's frame time is capped.
TEST_P(LateServer, IsWaitedForAndToldOfAfterTwentySeconds) {
    const int framesPerSecond = GetParam();
    Game game({.arrives = false});
    // The server goes down first and the restart follows, so that the new start meets silence from
    // its first request.
    game.StopServer();
    game.Restart();
    const auto wait = [&](int seconds) {
        // Each frame is stretched to the length of the wanted rate by adding the difference to the
        // driver's own frame. At 8 frames a second a frame lasts 125 ms, so 19 seconds take 152
        // frames; at the driver's rate the difference is 0.
        for (int frame = 0; frame < seconds * framesPerSecond; ++frame) {
            Clock::Advance(1000 / framesPerSecond - 1000 / Driver::FramesPerSecond);
            game.Frames(1);
        }
    };
    // The two waits bracket the limit: nothing at 19 seconds, the notice at 21.
    wait(19);
    EXPECT_FALSE(IsTextShown(Localize("no_server_title")));
    wait(2);
    EXPECT_TRUE(IsTextShown(Localize("no_server_title")));
    // Both rates would write a shot of the same name, so just one of them takes it.
    if (framesPerSecond == Driver::FramesPerSecond) Shot("no-server");
    // No restart here: the game that showed the notice must go on by itself once the server
    // answers, and take the notice away.
    game.StartServer();
    game.WaitForArrival();
    EXPECT_FALSE(IsTextShown(Localize("no_server_title")));
}

INSTANTIATE_TEST_SUITE_P(, LateServer, testing::Values(Driver::FramesPerSecond, 8));

// The parameter is the language, since the refusal text has to fit its window in each of them.
class KeyRefused : public testing::TestWithParam<LanguageType> {};

// A server of another build turns the game away at once: waiting for it to answer would be waiting for ever.
TEST_P(KeyRefused, IsToldAtOnceAndNotTakenForASilentServer) {
    // The key differs from the one the arriving tests supply, which is what makes the server
    // refuse.
    Resources::Provide("Configs/Settings",
                       R"({"applicationId": "test", "serverPort": 1, "connectionKey": "another build"})");
    Game game({.arrives = false, .language = GetParam()});
    // The refusal comes in real time, and frames need not wait for it.
    game.WaitUntil([] { return IsTextShown(Localize("server_refused_title")); }, 1e5f);
    // Time goes on after the refusal to show that it stays up and that the notice of a silent
    // server doesn't take its place.
    game.Seconds(8);
    EXPECT_TRUE(IsTextShown(Localize("server_refused_title")));
    EXPECT_FALSE(IsTextShown(Localize("no_server_title")));
    // The first entry spells out the pair type for the others. The frame after SetSize lets the
    // labels be laid out for the new shape before they are measured.
    for (const auto& [shape, size] : {std::pair("", IVec2(1280, 720)), {"_4x3", {960, 720}}, {"_21x9", {1680, 720}}}) {
        Screen::SetSize(size);
        game.Frames(1);
        Shot(fmt::format("server-refused_{}{}", NameOf(GetParam()), shape));
        EXPECT_THAT(ClippedLabels(), IsEmpty()) << shape;
    }
}

INSTANTIATE_TEST_SUITE_P(Start, KeyRefused,
                         testing::Values(LanguageType::en, LanguageType::es, LanguageType::pt, LanguageType::ru));

TEST(Start, AFullReloadBringsTheIslandBack) {
    Game game;
    Dialog::Show("Old Marrow", "Up you get. The tide waits for nobody, and neither do the crabs.",
                 Sprite::Load("Tutorial/amulet"));
    EXPECT_FALSE(CanWalk(game));
    Shot("message");
    game.Tap("Next");
    EXPECT_TRUE(CanWalk(game));

    Rules<MoneyModule>().AddMoney(747);
    // The reply repeats the time and command of the request, so it passes for the answer to that
    // request and differs in its status alone.
    game.Interfere([](const CmdRequest& request, auto&) {
        return CmdResponse{.Time = request.Time, .Command = request.Command, .Status = ResponseStatus::BadToken};
    });
    ExpectLoggedError("error in SaveData  BadToken");
    OpenSettings(game);
    game.Press(Key::Escape);
    // Aim throws when it can't reach a control, so it also checks that the offer to reconnect is
    // up before the shot.
    game.Aim("Reconnect");
    Shot("bad-token");
    // The real server has to be back before the tap, or the reload would be refused as well.
    game.Interfere({});
    *Dialog::IsLockMove = true;
    game.Tap("Reconnect");
    game.WaitForArrival();

    // The 30 coins of a new game and the 747 added before the refused save.
    EXPECT_TRUE(IsTextShown("777"));
    // The movement lock was set by hand just before the reload. It is static, so walking now shows
    // that the reload clears it.
    EXPECT_TRUE(CanWalk(game));
    OpenSettings(game);
    EXPECT_TRUE(IsTextShown("Look speed"));
}

TEST(Start, ThePaidEditionSendsItsGiftOnceAfterTheTutorial) {
    Resources::Provide("Configs/Settings",
                       R"({"applicationId": "test.pro", "serverPort": 1, "connectionKey": "marrowtide"})");
    // Asks for the module at each call, so the count comes from the game now running, also after a
    // restart.
    const auto letters = [] { return Rules<MailStorageModule>().GetAllItems().size(); };
    // The save is put at an unfinished tutorial step, at which no gift may be offered yet.
    Game game({.prepare = [](SharedLogicCore& save) { save.Get<TutorialModule>().SetStep(TutorialStep::EyeControl); }});
    EXPECT_FALSE(YesNoDialog::Current());
    const size_t before = letters();

    Rules<TutorialModule>().SetStep(TutorialStep::Completed);
    game.Restart();
    Shot("start-gift");
    EXPECT_TRUE(IsTextShown(Localize("start_gift_description")));
    game.Tap("OK");
    const size_t sent = letters();
    EXPECT_GT(sent, before);

    // The second start with a completed tutorial must neither ask again nor add a letter.
    game.Restart();
    EXPECT_FALSE(YesNoDialog::Current());
    EXPECT_EQ(letters(), sent);
}

TEST(Settings, SurviveValuesOutOfRange) {
    Game game;
    // Both the values and their _preset twins get -40, so that neither can stand in for the other
    // as a valid one.
    for (const char* key : {"GlobalSettings", "GlobalSettings_preset", "LanguageNumber", "LanguageNumber_preset"})
        Preferences::SetFloat(key, -40);
    game.Restart();
    OpenSettings(game);
    // One step down from the lowest quality must stay at the lowest.
    game.Tap("Quality/Lower");
    EXPECT_TRUE(IsTextShown("Lowest") && IsTextShown("English"));
}

TEST(Settings, TakeEffectAndLast) {
    Resources::Provide("Configs/Settings", R"({"applicationId": "test", "serverPort": 1, "connectionKey": "marrowtide",
        "supportMail": "help@example.org", "privacyPolicyUrl": "https://example.org/privacy"})");
    Game game;
    OpenSettings(game);
    Shot("settings");
    // Quality is 5 here. Better leaves the choice at 5, Lower takes it to 4, and the graphics keep
    // 5 until Apply.
    game.Tap("Quality/Better");
    game.Tap("Quality/Lower");
    EXPECT_EQ(Graphics::Quality(), 5);
    game.Tap("Links/Apply");
    EXPECT_EQ(Graphics::Quality(), 4) << "at once, with the window still open";
    EXPECT_TRUE(IsTextShown(Localize("settings_title_key")));
    // The link serves merely as a point on the screen to drag to. The value this leaves, 10, is
    // checked after the restart.
    game.DragAt(game.Aim("Sensitivity/Slider"), game.Aim("Links/Agreement"));
    game.Tap("Mute");
    EXPECT_EQ(Audio::MasterVolume(), 0);
    game.Tap("Name/TextInput");
    // The backspaces clear the name that is there before the new one is typed.
    game.Type("\b\b\b\b\b\b\b\b\b\bAda");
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
    EXPECT_EQ(SettingsController::GetSettingsByType(SettingsType::Sensetivity), 10);
    EXPECT_EQ(Screen::FrameRateCap(), 60);
    EXPECT_EQ(Rules<PlayerStatsModule>().GetName(), "Ada");
}

/// Texts in sight that are still in the language that was left: whole texts of its table, or the parts of a longer one.
std::vector<std::string> LeftInLanguage(LanguageType old, LanguageType now) {
    // Gathers the texts of one language table into a set and skips members that aren't text.
    const auto texts = [](LanguageType language) {
        std::set<std::string> texts;
        const Json table = Json::Parse(Resources::LoadText("Localization/" + NameOf(language)), "texts");
        for (const Json& text : table.Members())
            if (text.IsText()) texts.insert(text.AsText());
        return texts;
    };
    const std::set<std::string> left = texts(old), taken = texts(now);
    std::vector<std::string> stale;
    // A text counts as stale if it has at least 4 bytes, is missing from the new table and occurs
    // anywhere in a label. The length keeps short words such as "OK" from matching by chance, and
    // texts common to both tables are no sign of the old one. A label is listed once for each text
    // found in it.
    for (const Ref<Label>& label : VisibleLabels())
        for (const std::string& text : left)
            if (text.size() >= 4 && !taken.contains(text) && label->Text().find(text) != std::string::npos)
                stale.push_back(fmt::format("{}: {}", label->Owner().Path(), label->Text()));
    return stale;
}

void SwitchLanguage(Game& game, const char* language) {
    OpenSettings(game);
    game.Tap("Language/DropDown");
    game.Tap(language);
    // The window is closed so that the screen behind it is in sight for the check, with half a
    // second for it to settle.
    game.Press(Key::Escape);
    game.Seconds(0.5f);
}

TEST(Settings, RedrawEveryTextInTheNewLanguage) {
    // Where the tutorial is, with its hints and the mentor's words on the screen.
    Game tutorial({.scene = "PrivacyPolicy", .fresh = true, .arrives = false, .language = LanguageType::pt});
    tutorial.Tap("Toggle");
    // Tapped by its path, as the label on the button is in Portuguese here.
    tutorial.Tap("Panel/Accept");
    tutorial.WaitForArrival();
    const auto mentorSpeaks = [] { return Dialog::Current() && !Dialog::Current()->IsAnswered(); };
    tutorial.WaitUntil(mentorSpeaks, 5);
    // Three frames pass before each look, so that a following message has time to appear before
    // the mentor is taken to be silent.
    for (tutorial.Frames(3); mentorSpeaks(); tutorial.Frames(3)) tutorial.Press(Key::Enter);
    tutorial.Seconds(1);
    SwitchLanguage(tutorial, "Русский");
    Shot("language-switched-tutorial");
    EXPECT_THAT(LeftInLanguage(LanguageType::pt, LanguageType::ru), IsEmpty()) << "in the tutorial";
}

TEST(Settings, ShowTheNameOfANewGameInThePlayersLanguage) {
    Game game({.language = LanguageType::pt});
    OpenSettings(game);
    EXPECT_TRUE(IsTextShown("Náufrago"));
    game.Tap("Language/DropDown");
    game.Tap("Русский");
    EXPECT_TRUE(IsTextShown("Островитянин"));
    // The switch changes how the default name is shown and leaves the stored one alone.
    EXPECT_EQ(Rules<PlayerStatsModule>().GetName(), "User") << "as it is stored";
    game.Press(Key::Escape);
    game.Seconds(0.5f);
    EXPECT_THAT(LeftInLanguage(LanguageType::pt, LanguageType::ru), IsEmpty()) << "at home";
}

// Over the settings, a notice, a list or a question goes first, and the settings with the next Esc.
TEST(Settings, EscLeavesOneWindowAtATime) {
    Game game;
    OpenSettings(game);
    game.Tap("Links/Support");
    game.Seconds(0.3f);
    // Without an address to write to, a notice says so. It has one button, which Enter presses.
    ASSERT_TRUE(YesNoDialog::Current());
    game.Press(Key::Enter);
    game.Seconds(0.6f);
    EXPECT_FALSE(YesNoDialog::Current());
    game.Tap("Language/DropDown");
    game.Press(Key::Escape);
    // This link can be tapped only if the Esc before it closed the list and left the settings
    // open.
    game.Tap("Links/Reset");
    game.Seconds(0.3f);
    game.Press(Key::Escape);
    game.Seconds(0.6f);
    EXPECT_FALSE(YesNoDialog::Current());
    EXPECT_TRUE(IsTextShown("Settings"));
    game.Press(Key::Escape);
    EXPECT_FALSE(IsTextShown("Settings"));
    EXPECT_TRUE(CanWalk(game));
}

TEST(Settings, StartingOverErasesOnlyWhenTheServerHas) {
    Game game({.prepare = [](SharedLogicCore& save) { save.Get<MoneyModule>().AddMoney(70); }});
    OpenSettings(game);
    // While the server answers that it is busy, starting over must erase nothing.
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
    // 30 to begin with, 70 from the prepared save and 1 added after the refusal: nothing was lost,
    // and saving still works.
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), 101);

    OpenSettings(game);
    game.Tap("Links/Reset");
    game.Tap("Yes");
    EXPECT_TRUE(Frame::HasQuit());
    game.Restart();
    // This time the server agreed, so the 71 added coins are gone and the game is new.
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), 30);
}

} // namespace

} // namespace mt::test
