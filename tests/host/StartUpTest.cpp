/*
 * Starts the game against a server whose answers the tests can replace, and checks where the start
 * ends: at a dialog, or in a game that still has its coins. An interference is handed a request
 * and gives back its own response, the real one from serve(), or nullopt for no answer. Quit,
 * Interfere and Restart go in that order, so that a new start meets the new behaviour from its
 * first request. The tests at the end do without the fixture and work on the connection, the token
 * and the server config directly.
 */
#include <netinet/in.h>
#include <unistd.h>

#include "core/HashHelper.h"
#include "core/serialization/Serializer.h"
#include "engine/desktop/MainLoop.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ProtectedStore.h"
#include "host/HostTest.h"
#include "host/TokenManager.h"
#include "kit/dialogs/YesNoDialog.h"
#include "services/platform/SocialManager.h"

namespace mt::test {
namespace {

using enum CommandsCodes;
using enum ResponseStatus;

class StartUp : public HostTest {
protected:
    /// Starts again against this server, as far as it gets.
    void StartAgainst(Game::Interference server) {
        // The wait ends at a dialog or at a running game, whichever comes first, so the caller has
        // to check which it got. The arrives flag is down only for this start, which may well stop
        // short of the island, and is up again for what follows.
        game.Quit();
        game.Interfere(std::move(server));
        game.arrives = false;
        game.Restart();
        game.WaitUntil([] { return YesNoDialog::Current() || HasGame(); });
        game.arrives = true;
    }

    // Gives one command fixed data and leaves the others to the real server, so a start gets just
    // as far as that command. The lambda is not mutable, so each answer copies the data and a
    // repeated request gets the same bytes.
    static Game::Interference Answering(CommandsCodes command, Bytes data) {
        return [command, data = std::move(data)](const CmdRequest& request, const GameServer::Serve& serve) {
            return request.Command == command ? CmdResponse{.Time = request.Time, .Data = data} : serve();
        };
    }
};

// Nine starts fail one after another at different steps, over one save that holds 7 coins. Each
// has to end in its own message with no game running.
TEST_F(StartUp, NeverBeginsANewGameOverASaveThatItCouldNotGet) {
    // These bytes are used twice below. With 1 in place of their hash they end in the general
    // server error; with the computed hash they end in the deprecated message. So the hash decides
    // which of the two the player reads.
    const Bytes newer = {0x81, 0xD2, 0x98, 0xA8, 0x64, 0xDE, 0xC4, 0x02, 0x91, 0x06};
    const std::pair<Game::Interference, const char*> cases[] = {
        {Refusing(LoadData, ServerError), "server_interaction_error_description"},
        {Refusing(Registration, ServerIsBusy), "server_interaction_error_description"},
        {Refusing(DateTimeSync, BadVersion), "wrong_version_description"},
        {Refusing(LoadData, OtherGameStarted), "game_in_progress_description"},
        {Answering(DateTimeSync, {}), "server_interaction_error_description"},
        {Answering(Registration, {}), "server_interaction_error_description"},
        {Answering(LoadData, {0xC1}), "server_interaction_error_description"},
        {Answering(LoadData, Serializer::Serialize(StructSaveData{newer, 1})), "server_interaction_error_description"},
        {Answering(LoadData, Serializer::Serialize(StructSaveData{newer, HashHelper::ComputeHash(newer)})),
         "deprecated_cient_description"},
    };
    const IgnoredErrors ignored;
    Coins() = 7;
    for (const auto& [server, message] : cases) {
        StartAgainst(server);
        // StartAgainst returns as soon as a dialog exists; this gives it time to come up before
        // its text is looked for.
        game.Seconds(0.3f);
        EXPECT_TRUE(IsTextShown(Localize(message))) << message;
        // Two checks in one: no game has begun, and the failed start has not cost the device its
        // token.
        EXPECT_FALSE(HasGame() || TokenManager::Token().empty()) << message;
        // The loading screen's line under the dialog is in the player's words too.
        EXPECT_NE(Localize(Host().StartUpStatus()), Host().StartUpStatus()) << message;
    }
    // Read only after all the cases, so a single start that had written a fresh save would show
    // here as a number other than 7.
    game.Quit();
    EXPECT_EQ(CoinsAfterACrash(), 7);
}

// Once start-up has given up and shown its dialog, losing the server must not bring the no-server
// warning up over it. The tap on the dialog's own button at the end shows that it can still be
// reached.
TEST_F(StartUp, ThatHasStoppedLeavesTheServerSoThatItsDialogStaysWithinReach) {
    const Bytes newer = {0x81, 0xD2, 0x98, 0xA8, 0x64, 0xDE, 0xC4, 0x02, 0x91, 0x06};
    const std::pair<Bytes, const char*> cases[] = {
        {Serializer::Serialize(StructSaveData{newer, HashHelper::ComputeHash(newer)}), "go_store"},
        {Serializer::Serialize(StructSaveData{newer, 1}), "ok_key"},
    };
    const IgnoredErrors ignored;
    for (const auto& [stored, button] : cases) {
        StartAgainst(Answering(LoadData, stored));
        game.StopServer();
        // Five seconds past the limit, so that a warning that was going to come would be on the
        // screen by now.
        game.Seconds(TessarySharedLogic::TimeToShowWarningWirhoutInternet + 5);
        EXPECT_EQ(Host().GetConnectionState(), ServerConnectionState::Disconnected) << button;
        EXPECT_FALSE(IsTextShown(Localize("no_server_description"))) << button;
        game.Tap(Localize(button));
        // The next case needs a server to start against.
        game.StartServer();
    }
}

// The server leaves LoadData without an answer, which holds the start at that step until the link
// is cut. The start must then go through again by itself and find the 7 coins.
TEST_F(StartUp, IsRedoneWhenTheLinkBreaksInTheMiddle) {
    Coins() = 7;
    game.Quit();
    game.Interfere([](const CmdRequest& request, const GameServer::Serve& serve) {
        return request.Command == LoadData ? std::nullopt : std::optional(serve());
    });
    game.arrives = game.waitsForServer = false;
    game.Restart();
    game.WaitUntil([] { return Host().StartUpStatus() == "loading_player_key"; }, 1e5f);
    // The interference goes while the server is down. Were it lifted earlier, the load could be
    // answered over the old link and the test would pass without a reconnection.
    game.StopServer();
    game.Interfere({});
    game.StartServer();
    game.waitsForServer = true;
    game.WaitForArrival();
    EXPECT_EQ(Coins(), 7);
}

TEST_F(StartUp, GoesAsFastAsTheServerAnswersWhileFramesWait) {
    // A device that has its token asks three times; one without asks five times, for a token first.
    for (const bool hasToken : {true, false}) {
        SCOPED_TRACE(hasToken ? "with a token" : "without one");
        Coins() = 7;
        game.Quit();
        // After Quit and before Restart, so that the new start is the one that finds no token. The
        // 7 coins expected at the end show that the save is found again without it.
        if (!hasToken) TokenManager::Reset();
        game.arrives = game.waitsForServer = false;
        game.Restart();
        // The count begins at 1, so the limit of 3 below leaves room for two passes of this loop.
        // Both loops share the count and stop at 100, so a stalled start fails a check instead of
        // hanging here.
        int frames = 1, beats = 0;
        for (; !Host().IsInitialized() && frames < 100; ++frames) {
            // As the program's frames wait for their turn; the time is ample for a server on a busy machine.
            MainLoop::BetweenFrames().Raise(std::chrono::steady_clock::now() + std::chrono::seconds(5));
            // Asked again because the answers handled just above may have finished the start. A
            // beat is a frame run after that point without being hurried, and none is allowed.
            if (Host().IsInitialized() && !Frame::IsHurried()) ++beats;
            game.Frames(1);
        }
        // One frame connects, the next asks the time, and the answers take each next step while it waits.
        EXPECT_LE(frames, 3);
        // Nor does the way from the game to the island wait for the beat of the frames.
        for (; Scene::ActiveName() == SceneNames::LoadingScene && frames < 100; ++frames) {
            if (!Frame::IsHurried()) ++beats;
            game.Frames(1);
        }
        EXPECT_EQ(beats, 0);
        game.waitsForServer = true;
        game.WaitForArrival();
        EXPECT_EQ(Coins(), 7);
    }
}

TEST_F(StartUp, ABadTokenEndsInAFullReload) {
    game.Interfere(Refusing(SaveData, BadToken));
    // Announced before the save that causes it.
    ExpectLoggedError("error in SaveData  BadToken");
    SaveWith(7);
    game.Frames(1);
    EXPECT_FALSE(Host().CanSave());
    // The server must answer properly again before the tap, or the new start would meet the same
    // refusal.
    game.Interfere({});
    // Becomes false once the game it points to is destroyed, which tells a full reload from a game
    // that was merely resumed.
    const Ref oldGame(&CurrentGame());
    game.Tap("Reconnect");
    game.WaitForArrival();
    EXPECT_FALSE(oldGame);
    EXPECT_EQ(Coins(), 7);
}

TEST_F(StartUp, ASignInThatFailsAtOnceAsksAgain) {
    // Calls done(false) from within Authenticate, so the failure arrives before the call has
    // returned. "Try again" therefore fails while its own tap is still being handled, and a second
    // dialog has to be there for "Skip".
    struct Unreachable : ISocialNetwork {
        void Authenticate(std::function<void(bool)> done) override { done(false); }
        void SignOut() override {}
        bool IsAuthenticated() const override { return false; }
        std::string GetId() const override { return {}; }
        std::string GetUserName() const override { return {}; }
        std::string GetAvatarUrl() const override { return {}; }
    };
    // Set before the reload, together with the network below, so that the new start goes through
    // the sign-in.
    Preferences::SetInt(TessarySharedLogic::IsSocialConnected, 1);
    SocialManager::Use(std::make_shared<Unreachable>());
    SceneLoader::FullReload();
    game.WaitUntil([] { return static_cast<bool>(YesNoDialog::Current()); });
    game.Tap("Try again");
    game.Tap("Skip");
    game.WaitForArrival();
}

/// Sends some nonsense to every port that this process has open.
void SendStrayDatagrams() {
    // Goes through the first 256 descriptors and passes over those that are no IPv4 socket. The
    // port comes from getsockname, while the address is replaced by loopback, since a socket may
    // be bound to the wildcard address. The length 10 is the text without its terminator.
    const int stranger = socket(AF_INET, SOCK_DGRAM, 0);
    for (int file = 0; file < 256; ++file) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        auto* general = reinterpret_cast<sockaddr*>(&address);
        if (getsockname(file, general, &size) != 0 || address.sin_family != AF_INET) continue;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(stranger, "ahoy there", 10, 0, general, size);
    }
    close(stranger);
}

TEST(Connection, OutlastsStrayDatagramsAndRequestsAtOneMoment) {
    Clock::Freeze(Driver::StartDate);
    const GameServer server({.folder = DataFolder::Path(), .endpoint = {}});
    *NetworkManager::DefaultEndpoint = {.port = server.Port()};
    NetworkManager network;
    // Polls at most 2000 times with 10 ms each, about 20 seconds, and asks the condition before
    // each poll and once more at the end.
    const auto pollUntil = [&](const std::function<bool()>& condition) {
        for (int i = 0; i < 2000 && !condition(); ++i) network.PollEvents(std::chrono::milliseconds(10));
        return condition();
    };
    network.Init();
    ASSERT_TRUE(pollUntil([&] { return network.IsConnected(); }));

    Tracked listener;
    int strays = 0, replies = 0;
    network.OnReceiveUnconnected.Add(&listener, [&] { ++strays; });
    SendStrayDatagrams();
    ASSERT_TRUE(pollUntil([&] { return strays > 0; }));
    // No poll comes between the three, so they are under way together, and each callback must get
    // its own successful reply.
    for (int i = 0; i < 3; ++i)
        network.Send(DateTimeSync, {}, [&](const CmdResponse& reply) { replies += reply.Status == Success; });
    EXPECT_TRUE(pollUntil([&] { return replies == 3; }));
}

// Reading the token is what moves it, so Token() has to come before the two checks of the stores.
TEST(Token, MovesOutOfThePlainPreferences) {
    Preferences::SetText("NetworkToken", "old");
    EXPECT_EQ(TokenManager::Token(), "old");
    EXPECT_FALSE(Preferences::Has("NetworkToken"));
    EXPECT_EQ(ProtectedStore::Get("NetworkToken"), "old");
}

TEST(ServerConfig, TakesBothValuesOrNeither) {
    const auto read = [](std::string_view text) {
        Files::Replace(DataFolder::Path() / "serverconfig.json", AsBytes(text));
        return NetworkManager::ReadServerConfig().value();
    };
    // Must come before the first read, which writes the file: no file is an empty result, while a
    // bad file throws.
    EXPECT_FALSE(NetworkManager::ReadServerConfig());
    EXPECT_EQ(read(R"({"ip": "localhost", "port": "9000"})").port, 9000);
    // A missing port, the numbers on either side of 1 to 65535, a port that is no number, and
    // broken JSON.
    for (const char* bad : {R"({"ip": "a"})", R"({"ip": "a", "port": "0"})", R"({"ip": "a", "port": "65536"})",
                            R"({"ip": "a", "port": "x"})", "["})
        EXPECT_THROW(read(bad), ContentError) << bad;
}

} // namespace

} // namespace mt::test
