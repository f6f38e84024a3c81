#include "core/HashHelper.h"
#include "core/Mutation.h"
#include "core/SharedTime.h"
#include "core/protocol/SaveRecords.h"
#include "core/serialization/Serializer.h"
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

Bytes SaveOf(const Bytes& state) {
    return Serializer::Serialize(StructSaveData{state, HashHelper::ComputeHash(state)});
}

class Server : public testing::Test {
protected:
    void SetUp() override { Restart(); }

    void Restart() {
        link.reset();
        server.reset();
        server.emplace(GameServer::Settings{.folder = TemporaryFolder(), .endpoint = {}});
        Connect(DefaultConnectionKey);
    }

    void Connect(std::string_view key) {
        link.emplace(Link::Settings{.key = ConnectData(key)});
        link->Connect({.port = server->Port()});
        ASSERT_EQ(link->Poll(20s).value().kind, Link::Event::Kind::Connected);
    }

    CmdResponse Ask(CmdRequest request) {
        request.Time = ++time;
        link->Send(Serializer::Serialize(request));
        for (;;) {
            auto response = Serializer::Deserialize<CmdResponse>(link->Poll(20s).value().message);
            if (response.Time == request.Time) return response;
        }
    }

    std::string Register(std::string device, std::string account = {}) {
        const CmdRegistrationData who{.UserGuid = std::move(device), .UserDataString = std::move(account)};
        return std::string(AsText(Ask({.Command = Registration, .Data = Serializer::Serialize(who)}).Data));
    }
    ResponseStatus Save(std::string token, Bytes data) {
        return Ask({.Token = std::move(token), .Command = SaveData, .Data = std::move(data)}).Status;
    }
    Bytes Load(std::string token) { return Ask({.Token = std::move(token), .Command = LoadData}).Data; }

    std::optional<GameServer> server;
    std::optional<Link> link;
    int64_t time = 1'000'000;
};

TEST_F(Server, KeepsEachPlayersSaveAcrossRestarts) {
    const std::string device = Register("phone");
    const std::string account = Register("phone", "phone");
    const Bytes big = SaveOf(Bytes(300'000, 7));
    EXPECT_EQ(Save(device, big), Success);
    EXPECT_EQ(Load(account), Bytes());
    EXPECT_EQ(Save(account, SaveOf({1})), Success);

    Restart();
    EXPECT_EQ(Load(device), big);
    EXPECT_EQ(Load(Register("phone")), big);
    EXPECT_EQ(Load(Register("'; DROP TABLE players; --", "phone")), SaveOf({1}));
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
    for (const CommandsCodes command : {LoadData, DateTimeSync})
        EXPECT_EQ(Ask({.Token = "guess", .Command = command}).Token, "") << "one it does not know";
}

TEST_F(Server, RefusesWhatIsWrongAndKeepsTheOldSave) {
    const std::string token = Register("phone");
    Save(token, SaveOf({1}));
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
    };
    for (const auto& [request, status] : cases) {
        const CmdResponse response = Ask(request);
        EXPECT_EQ(response.Status, status) << NameOf(status);
        EXPECT_EQ(response.Command, request.Command);
        EXPECT_EQ(response.Data, Bytes());
    }
    EXPECT_EQ(Load(token), SaveOf({1}));
}

TEST_F(Server, ABrokenStoreIsAnErrorRatherThanAnEmptySave) {
    const std::string token = Register("phone");
    Save(token, SaveOf({1}));
    std::filesystem::resize_file(TemporaryFolder() / "server.db", 20);
    ExpectLoggedError("the player store failed");
    EXPECT_EQ(Ask({.Token = token, .Command = LoadData}).Status, ServerError);
    EXPECT_EQ(Save(token, SaveOf({2})), ServerError);
}

TEST_F(Server, TimeNeverGoesBackBehindASave) {
    Clock::Freeze(1'700'000'000'000);
    const Bytes then = SharedTime::MakeSyncData(1'700'000'000'000 + 62'135'596'800'000);
    EXPECT_EQ(Ask({.Command = DateTimeSync}).Data, then);
    Save(Register("phone"), SaveOf({1}));
    Clock::ShiftCalendar(-3'600'000);
    Restart();
    EXPECT_EQ(Ask({.Command = DateTimeSync}).Data, then);
}

TEST_F(Server, TurnsAwayTheWrongKey) {
    Connect("guess");
    link->Send(Serializer::Serialize(CmdRequest{.Command = DateTimeSync}));
    EXPECT_EQ(link->Poll(20s).value().reason, "ConnectionRejected");
}

TEST_F(Server, FinishesTheRequestOfAPeerThatLeavesAtOnce) {
    const std::string token = Register("phone");
    const Bytes save = SaveOf(Bytes(20'000, 3));
    link->Send(Serializer::Serialize(CmdRequest{.Token = token, .Command = SaveData, .Data = save}));
    Connect(DefaultConnectionKey);
    EXPECT_EQ(Load(token), save);
}

TEST_F(Server, SurvivesAnyBytes) {
    const Bytes valid =
        Serializer::Serialize(CmdRequest{.Token = Register("victim"), .Command = SaveData, .Data = SaveOf({1, 2, 3})});
    Random random(7);
    for (int i = 0; i < 2000; ++i) link->Send(Mutated(valid, random));
    link->Send({});
    EXPECT_THROW(link->Send(Bytes(MaxMessageSize + 1)), mt::NetworkError);
    EXPECT_EQ(Ask({.Command = DateTimeSync}).Data.size(), 8);
}

TEST_F(Server, IsFoundWhenItStartsLate) {
    const uint16_t port = server->Port();
    server.reset();
    EXPECT_EQ(link->Poll(20s).value().kind, Link::Event::Kind::Disconnected);
    link->Connect({.port = port});
    EXPECT_FALSE(link->Poll(100ms));
    server.emplace(GameServer::Settings{.folder = TemporaryFolder(), .endpoint = {.port = port}});
    EXPECT_EQ(link->Poll(20s).value().kind, Link::Event::Kind::Connected);
}

} // namespace
} // namespace mt::test
