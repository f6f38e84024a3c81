/*
 * Runs a real GameServer in the test's own process and talks to it over the network through Link.
 * The fixture starts a server on a temporary folder and connects one client; Ask sends a request
 * and waits for its answer, and Register, Save and Load are built on it. Restart keeps the folder,
 * so what was stored can be looked for again. Tests that need more clients open further Links, and
 * those about rates and idling sleep in real time.
 */
#include <future>

#include "core/HashHelper.h"
#include "core/Mutation.h"
#include "core/SharedTime.h"
#include "core/protocol/SaveRecords.h"
#include "core/serialization/Serializer.h"
#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "server/GameServer.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using namespace std::chrono_literals;
using enum CommandsCodes;
using enum ResponseStatus;
using testing::ElementsAre;
using testing::HasSubstr;

/// The lines that the server logs about those it turned away.
class TurnedAway {
public:
    // Returns a copy made under the lock, since the server may log from a thread of its own while
    // the test reads.
    std::vector<std::string> Lines() {
        const std::scoped_lock lock(_mutex);
        return _lines;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
    // Declared last, so it is built after the mutex and the list that it uses and is destroyed
    // before them.
    LogHook _hook{[this](LogLevel, std::string_view line) {
        const std::scoped_lock lock(_mutex);
        // Other log lines are left out, so a test can list exactly the ones it expects.
        if (line.starts_with("Turned away")) _lines.emplace_back(line);
    }};
};

// Pairs the state with its hash, as the server demands; it refuses a save whose hash does not
// match.
Bytes SaveOf(const Bytes& state) {
    return Serializer::Serialize(StructSaveData{state, HashHelper::ComputeHash(state)});
}

class Server : public testing::Test {
protected:
    void SetUp() override { Restart(); }

    // Replaces the server and the client but keeps the stored data. The old server has to be gone
    // before the new one opens the same folder. The folder and endpoint in the settings are
    // overwritten, so a caller can choose just the others.
    void Restart(GameServer::Settings settings = {}) {
        link.reset();
        server.reset();
        settings.folder = TemporaryFolder();
        settings.endpoint = {};
        server.emplace(std::move(settings));
        Connect(DefaultConnectionKey);
    }

    void Connect(std::string_view key) {
        // Replacing the link destroys the old one, which leaves the server at that moment.
        link.emplace(Link::Settings{.key = ConnectData(key)});
        // A failed assertion leaves this function but not the test that called it.
        ASSERT_EQ(Open(*link).kind, Link::Event::Kind::Connected);
    }

    /// What came of connecting.
    Link::Event Open(Link& other) {
        // The port is asked for each time, because a restarted server may have another.
        other.Connect({.port = server->Port()});
        // If nothing happens within 20 seconds, value() throws and the test fails instead of
        // hanging.
        return other.Poll(20s).value();
    }

    CmdResponse Ask(CmdRequest request) {
        // The rising number marks the request. Answers that carry another number, left over from
        // messages a test sent directly, are skipped in the loop below.
        request.Time = ++time;
        link->Send(Serializer::Serialize(request));
        for (;;) {
            auto response = Serializer::Deserialize<CmdResponse>(link->Poll(20s).value().message);
            if (response.Time == request.Time) return response;
        }
    }

    // The answer's data is the session token as text, which the other calls then pass on.
    std::string Register(std::string device, std::string account = {}) {
        const CmdRegistrationData who{.UserGuid = std::move(device), .UserDataString = std::move(account)};
        return std::string(AsText(Ask({.Command = Registration, .Data = Serializer::Serialize(who)}).Data));
    }
    ResponseStatus Save(std::string token, Bytes data) {
        return Ask({.Token = std::move(token), .Command = SaveData, .Data = std::move(data)}).Status;
    }
    // A refused request also gives empty data, so tests that care about the reason use Ask and
    // look at the status.
    Bytes Load(std::string token) { return Ask({.Token = std::move(token), .Command = LoadData}).Data; }

    std::optional<GameServer> server;
    // Declared after the server, so the client is destroyed first.
    std::optional<Link> link;
    // Not reset by Restart, so no number is used twice within a test.
    int64_t time = 1'000'000;
};

TEST_F(Server, KeepsEachPlayersSaveAcrossRestarts) {
    const std::string device = Register("phone");
    // The same word as device and as account names two different players, so the account's save is
    // still empty below.
    const std::string account = Register("phone", "phone");
    const Bytes big = SaveOf(Bytes(300'000, 7));
    EXPECT_EQ(Save(device, big), Success);
    EXPECT_EQ(Load(account), Bytes());
    EXPECT_EQ(Save(account, SaveOf({1})), Success);

    Restart();
    EXPECT_EQ(Load(device), big);
    EXPECT_EQ(Load(Register("phone")), big);
    // With an account given, the account decides which player this is, whatever the device. The
    // SQL in the device name has to reach the store as plain text.
    EXPECT_EQ(Load(Register("'; DROP TABLE players; --", "phone")), SaveOf({1}));
    // The token itself must not be readable in the store's file.
    EXPECT_THAT(std::string(AsText(*Files::Read(TemporaryFolder() / "server.db"))), Not(testing::HasSubstr(device)));
}

TEST_F(Server, RepliesWithTheSessionAsItSeesIt) {
    const CmdRegistrationData who{.UserGuid = "phone"};
    const CmdResponse registered = Ask({.Command = Registration, .Data = Serializer::Serialize(who)});
    const std::string token(AsText(registered.Data));
    EXPECT_EQ(registered.Token, token) << "the one it has just given out";
    EXPECT_EQ(Ask({.Token = token, .Command = LoadData}).Token, token);
    EXPECT_EQ(Ask({.Token = token, .Command = SaveData, .Data = SaveOf({1})}).Token, token);
    EXPECT_EQ(Ask({.Token = token, .Command = DateTimeSync}).Token, token);
    // A request refused for its version is still answered with its session.
    EXPECT_EQ(Ask({.Token = token, .Version = 4, .Command = LoadData}).Token, token) << "of an older game";
    for (const CommandsCodes command : {LoadData, DateTimeSync})
        EXPECT_EQ(Ask({.Token = "guess", .Command = command}).Token, "") << "one it does not know";
}

TEST_F(Server, RefusesWhatIsWrongAndKeepsTheOldSave) {
    const std::string token = Register("phone");
    Save(token, SaveOf({1}));
    // Each case breaks one thing and leaves the rest in order, so the status shows which check
    // refused it. An empty device name, a missing save and a save with a wrong hash all count as
    // bad data.
    const std::pair<CmdRequest, ResponseStatus> cases[] = {
        {{.Version = 4, .Command = DateTimeSync}, BadVersion},
        {{.Token = token, .Command = DeleteSave}, BadCommand},
        {{.Token = token, .Command = CommandsCodes{99}}, BadCommand},
        {{.Command = LoadData}, BadToken},
        {{.Token = "guess", .Command = SaveData, .Data = SaveOf({2})}, BadToken},
        {{.Command = Registration, .Data = {0xC1}}, BadUserData},
        {{.Command = Registration, .Data = Serializer::Serialize(CmdRegistrationData())}, BadUserData},
        {{.Token = token, .Command = SaveData}, BadSaveData},
        {{.Token = token, .Command = SaveData, .Data = Serializer::Serialize(StructSaveData{{2}, 2})}, BadSaveData},
        // Its answer to a load would not fit in a message.
        {{.Token = token, .Command = SaveData, .Data = SaveOf(Bytes(MaxMessageSize - 300, 2))}, BadSaveData},
    };
    for (const auto& [request, status] : cases) {
        const CmdResponse response = Ask(request);
        EXPECT_EQ(response.Status, status) << NameOf(status);
        EXPECT_EQ(response.Command, request.Command);
        EXPECT_EQ(response.Data, Bytes());
    }
    // Read once after all the refusals: none of them may have replaced the first save.
    EXPECT_EQ(Load(token), SaveOf({1}));
}

TEST_F(Server, ABrokenStoreIsAnErrorRatherThanAnEmptySave) {
    const std::string token = Register("phone");
    Save(token, SaveOf({1}));
    // Both are closed first, so the file is not in use when it is cut short.
    link.reset();
    server.reset();
    // 20 bytes leave a damaged file rather than an empty one, which the next test covers.
    std::filesystem::resize_file(TemporaryFolder() / "server.db", 20);
    EXPECT_THAT([] { GameServer({.folder = TemporaryFolder(), .endpoint = {}}); },
                testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("the player store failed"),
                                                             HasSubstr((TemporaryFolder() / "server.db").string()))));
}

TEST_F(Server, AnEmptyStoreFileIsRefusedAndNamedRatherThanBegunAgain) {
    Save(Register("phone"), SaveOf({1}));
    link.reset();
    server.reset();
    const std::filesystem::path file = TemporaryFolder() / "server.db";
    // Removed as well, so that nothing of the store is left beside the emptied file.
    std::filesystem::remove(TemporaryFolder() / "server.db-wal");
    std::filesystem::resize_file(file, 0);
    EXPECT_THAT([] { GameServer({.folder = TemporaryFolder(), .endpoint = {}}); },
                testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr(file.string()), HasSubstr("is empty"))));
    EXPECT_EQ(std::filesystem::file_size(file), 0) << "left as it was found";
}

TEST_F(Server, TimeNeverGoesBackBehindASave) {
    Clock::Freeze(1'700'000'000'000);
    const Bytes then = SharedTime::MakeSyncData(1'700'000'000'000 + 62'135'596'800'000);
    EXPECT_EQ(Ask({.Command = DateTimeSync}).Data, then);
    Save(Register("phone"), SaveOf({1}));
    // The calendar goes back an hour, yet the restarted server has to give the same time as
    // before, because a save was stored at that time.
    Clock::ShiftCalendar(-3'600'000);
    Restart();
    EXPECT_EQ(Ask({.Command = DateTimeSync}).Data, then);
}

TEST_F(Server, TurnsAwayTheWrongKeyAndSaysSoOnceAMinute) {
    TurnedAway log;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Connect succeeds even with the wrong key. The refusal comes afterwards, as a
        // disconnection that carries the reason.
        Connect("guess");
        link->Send(Serializer::Serialize(CmdRequest{.Command = DateTimeSync}));
        EXPECT_EQ(link->Poll(20s).value().reason, "ConnectionRejected");
    }
    // Three refusals from one address within a minute give a single line.
    EXPECT_THAT(log.Lines(), ElementsAre("Turned away 127.0.0.1: it gave the wrong connection key"));
}

TEST_F(Server, TakesNoMoreConnectionsFromOneAddressThanItsCap) {
    TurnedAway log;
    Restart({.connectionsPerAddress = 2});
    // The fixture's own link is the first of the two allowed, so the third connection is the one
    // turned away.
    Link second({.key = ConnectData(DefaultConnectionKey)});
    EXPECT_EQ(Open(second).kind, Link::Event::Kind::Connected);
    // The handshake is ENet's, so the refusal follows it.
    Link third({.key = ConnectData(DefaultConnectionKey)});
    EXPECT_EQ(Open(third).kind, Link::Event::Kind::Connected);
    const auto refused = third.Poll(20s).value();
    EXPECT_EQ(refused.kind, Link::Event::Kind::Disconnected);
    EXPECT_EQ(refused.reason, "ServerBusy");
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("Turned away 127.0.0.1: the address already has 2 connections")));

    // Closing a link frees its place, so the next connection from the same address is accepted.
    link.reset();
    Connect(DefaultConnectionKey);
    EXPECT_EQ(Ask({.Command = DateTimeSync}).Status, Success);
}

TEST_F(Server, WithAllItsPlacesTakenLetsTheIdlestConnectionGoForANewOne) {
    TurnedAway log;
    Restart({.connections = 2});
    Link second({.key = ConnectData(DefaultConnectionKey)});
    ASSERT_EQ(Open(second).kind, Link::Event::Kind::Connected);
    // Makes this connection more recently active than the fixture's link, which has asked nothing
    // since the restart. The answer is awaited so that the server has seen the request before the
    // third client arrives.
    second.Send(Serializer::Serialize(CmdRequest{.Time = ++time, .Command = DateTimeSync}));
    ASSERT_EQ(second.Poll(20s).value().kind, Link::Event::Kind::Message);

    Link third({.key = ConnectData(DefaultConnectionKey)});
    ASSERT_EQ(Open(third).kind, Link::Event::Kind::Connected);
    EXPECT_EQ(link->Poll(20s).value().kind, Link::Event::Kind::Disconnected);
    third.Send(Serializer::Serialize(CmdRequest{.Time = ++time, .Command = DateTimeSync}));
    EXPECT_EQ(third.Poll(20s).value().kind, Link::Event::Kind::Message);
    // The connection that had been active keeps its place.
    second.Send(Serializer::Serialize(CmdRequest{.Time = ++time, .Command = DateTimeSync}));
    EXPECT_EQ(second.Poll(20s).value().kind, Link::Event::Kind::Message);
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("made room for another, all 2 being taken")));
}

TEST_F(Server, AnswersThatItIsBusyToAnAddressThatAsksTooOftenAndThenDropsWhatItAsks) {
    TurnedAway log;
    Restart({.requestsPerSecond = 5});
    // Uses up one of the five requests allowed at once. Of the 13 that follow, 4 succeed, 5 are
    // told that the server is busy and 4 get no answer.
    const std::string token = Register("phone");
    for (int i = 0; i < 13; ++i)
        link->Send(Serializer::Serialize(CmdRequest{.Time = ++time, .Token = token, .Command = DateTimeSync}));
    std::vector<ResponseStatus> statuses;
    // Half a second without an event ends the loop, since the number of answers is what is being
    // tested.
    while (const auto event = link->Poll(500ms)) {
        const auto response = Serializer::Deserialize<CmdResponse>(event->message);
        statuses.push_back(response.Status);
        EXPECT_EQ(response.Token, token) << "the session as the server sees it, busy or not";
    }
    // Refusals may overtake the answers to accepted requests, so the order of arrival is not
    // compared.
    std::ranges::sort(statuses);
    EXPECT_THAT(statuses, ElementsAre(Success, Success, Success, Success, ServerIsBusy, ServerIsBusy, ServerIsBusy,
                                      ServerIsBusy, ServerIsBusy))
        << "a second's worth is told that the server is busy, and the rest is dropped unread";
    EXPECT_THAT(log.Lines(), ElementsAre("Turned away 127.0.0.1: it asked more than 5 times a second"));
    // 300 ms at 5 a second restore 1.5 requests, enough for the one below.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Ask({.Command = DateTimeSync}).Status, Success);
}

TEST_F(Server, AnswersThatItIsBusyWhileTooMuchWaitsForTheDisk) {
    struct Case {
        GameServer::Settings settings;
        size_t saveBytes;
        std::string_view logged;
    };
    // In the second case three saves of 20,000 bytes fit within 70,000 and a fourth would not. Its
    // high rate keeps the limit for each address out of the way.
    const Case cases[] = {
        // Three a second may be asked, but no more than three may wait: the rate alone would let the second three in.
        {{.requestsPerSecond = 3}, 100, "3 of its requests already wait for the disk"},
        {{.requestsPerSecond = 1'000, .backlogBytes = 70'000}, 20'000, "the disk is behind"},
    };
    for (const auto& [settings, saveBytes, logged] : cases) {
        TurnedAway log;
        // Holds back the saves until the test lets them go. If a step below throws first,
        // destroying the promise also makes the future ready, so the server's threads do not wait
        // for ever.
        std::promise<void> open;
        // Shared, because the function that captures it may be copied and several requests wait on
        // it.
        const std::shared_future<void> opened = open.get_future().share();
        auto slowDisk = settings;
        slowDisk.interfere = [opened](const CmdRequest& request, const GameServer::Serve& serve) {
            // Just saves are held, so the registration below is answered at once.
            if (request.Command == SaveData) opened.wait();
            return std::optional(serve());
        };
        Restart(std::move(slowDisk));
        const std::string token = Register("phone");
        for (int round = 0; round < 2; ++round) {
            // Long enough to restore the full three requests, so the second round is refused
            // because of what is waiting and not because of the rate.
            std::this_thread::sleep_for(1100ms);
            for (int i = 0; i < 3; ++i)
                link->Send(Serializer::Serialize(CmdRequest{
                    .Time = ++time, .Token = token, .Command = SaveData, .Data = SaveOf(Bytes(saveBytes, 1))}));
        }
        // Those turned away are told at once, while the others still wait.
        std::vector<ResponseStatus> statuses;
        // Read before the saves are released, so these three answers can come just from the
        // refused second round.
        for (int i = 0; i < 3; ++i)
            statuses.push_back(Serializer::Deserialize<CmdResponse>(link->Poll(20s).value().message).Status);
        open.set_value();
        for (int i = 0; i < 3; ++i)
            statuses.push_back(Serializer::Deserialize<CmdResponse>(link->Poll(20s).value().message).Status);
        EXPECT_THAT(statuses, ElementsAre(ServerIsBusy, ServerIsBusy, ServerIsBusy, Success, Success, Success))
            << logged;
        EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr(logged)));
        // At 3 a second one request takes about 333 ms to come back.
        std::this_thread::sleep_for(400ms);
        EXPECT_EQ(Save(token, SaveOf({1})), Success) << "room again once the disk has caught up";
    }
}

TEST_F(Server, DropsAConnectionThatStaysSilent) {
    Restart({.idleTime = 500ms});
    Link silent({.key = ConnectData(DefaultConnectionKey)});
    ASSERT_EQ(Open(silent).kind, Link::Event::Kind::Connected);
    // The fixture's link asks every 100 ms, well within the 500 ms allowed, and has to survive for
    // three times that limit while the silent one is dropped.
    for (const auto until = std::chrono::steady_clock::now() + 1500ms; std::chrono::steady_clock::now() < until;) {
        EXPECT_EQ(Ask({.Command = DateTimeSync}).Status, Success);
        std::this_thread::sleep_for(100ms);
    }
    const auto dropped = silent.Poll(20s).value();
    EXPECT_EQ(dropped.kind, Link::Event::Kind::Disconnected);
    EXPECT_EQ(dropped.reason, "ConnectionLost");
    EXPECT_EQ(Ask({.Command = DateTimeSync}).Status, Success);
}

TEST_F(Server, KeepsOneTokenForEachPlayer) {
    // Runs for a player known by device and for one known by account. Registering again gives a
    // new token and ends the old one, but the save stays with the player.
    for (const std::string account : {"", "account"}) {
        const std::string first = Register("phone", account);
        EXPECT_EQ(Save(first, SaveOf({1})), Success);
        const std::string second = Register("phone", account);
        EXPECT_NE(second, first);
        EXPECT_EQ(Save(first, SaveOf({2})), BadToken) << account;
        EXPECT_EQ(Load(second), SaveOf({1})) << account;
    }
}

TEST_F(Server, FinishesTheRequestOfAPeerThatLeavesAtOnce) {
    const std::string token = Register("phone");
    const Bytes save = SaveOf(Bytes(20'000, 3));
    link->Send(Serializer::Serialize(CmdRequest{.Token = token, .Command = SaveData, .Data = save}));
    // Destroys the link right after the send, without waiting for an answer. The save still has to
    // arrive whole and be stored before the load.
    Connect(DefaultConnectionKey);
    EXPECT_EQ(Load(token), save);
}

TEST_F(Server, SurvivesAnyBytes) {
    // The high rate lets the altered messages through to be decoded instead of being dropped for
    // their number.
    Restart({.requestsPerSecond = 1'000'000});
    // Built on a real token and a correct save, so a lightly altered copy can get past the first
    // checks.
    const Bytes valid =
        Serializer::Serialize(CmdRequest{.Token = Register("victim"), .Command = SaveData, .Data = SaveOf({1, 2, 3})});
    // A fixed seed, so a failure can be repeated.
    Random random(7);
    for (int i = 0; i < 2000; ++i) link->Send(Mutated(valid, random));
    link->Send({});
    // A message over the limit is refused on the sending side and does not reach the server.
    EXPECT_THROW(link->Send(Bytes(MaxMessageSize + 1)), mt::NetworkError);
    EXPECT_EQ(Ask({.Command = DateTimeSync}).Data.size(), 8);
}

TEST_F(Server, IsFoundWhenItStartsLate) {
    // Read while the server still exists, because the later one has to listen on the same port.
    const uint16_t port = server->Port();
    server.reset();
    EXPECT_EQ(link->Poll(20s).value().kind, Link::Event::Kind::Disconnected);
    link->Connect({.port = port});
    // Nobody is listening yet, and the attempt has to stay open rather than fail. It then succeeds
    // below without a second call to Connect.
    EXPECT_FALSE(link->Poll(100ms));
    server.emplace(GameServer::Settings{.folder = TemporaryFolder(), .endpoint = {.port = port}});
    EXPECT_EQ(link->Poll(20s).value().kind, Link::Event::Kind::Connected);
}

} // namespace
} // namespace mt::test
