#include <atomic>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include <enet/enet.h>
#include <enet/protocol.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/HashHelper.h"
#include "core/protocol/SaveRecords.h"
#include "core/serialization/Serializer.h"
#include "engine/platform/Files.h"
#include "server/GameServer.h"
#include "support/ServerProgram.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

/// One game that saves numbered states as fast as they are acknowledged.
class Saver {
public:
    explicit Saver(uint16_t port, int number) : _link({.key = ConnectData(DefaultConnectionKey)}) {
        _link.Connect({.port = port});
        if (_link.Poll(20s).value().kind != Link::Event::Kind::Connected) throw Error("no connection");
        const CmdRegistrationData who{.UserGuid = fmt::format("device {}", number)};
        token = std::string(
            AsText(Ask({.Command = CommandsCodes::Registration, .Data = Serializer::Serialize(who)}).value().Data));
    }

    static Bytes SaveOf(int64_t count) {
        Bytes state(100'000, static_cast<uint8_t>(count));
        std::memcpy(state.data(), &count, sizeof count);
        return Serializer::Serialize(StructSaveData{state, HashHelper::ComputeHash(state)});
    }

    void SaveUntil(const std::atomic<bool>& stopped) {
        while (!stopped) {
            const auto reply = Ask({.Token = token, .Command = CommandsCodes::SaveData, .Data = SaveOf(sent + 1)});
            ++sent;
            if (!reply) return;
            if (reply->Status == ResponseStatus::Success) acknowledged = sent;
        }
    }

    /// The count in the state that the server holds under the token.
    int64_t Stored(const std::string& of) {
        const auto loaded = Ask({.Token = of, .Command = CommandsCodes::LoadData}).value();
        const Bytes state = Serializer::Deserialize<StructSaveData>(loaded.Data).DataByteArray;
        int64_t count = 0;
        std::memcpy(&count, state.data(), sizeof count);
        return count;
    }

    std::string token;
    int64_t sent = 0;
    int64_t acknowledged = 0;

    std::optional<CmdResponse> Ask(CmdRequest request, std::chrono::seconds patience = 1s) {
        request.Time = ++_time;
        _link.Send(Serializer::Serialize(request));
        while (const auto event = _link.Poll(patience))
            if (event->kind == Link::Event::Kind::Message) return Serializer::Deserialize<CmdResponse>(event->message);
        return std::nullopt;
    }

private:
    Link _link;
    int64_t _time = 0;
};

TEST(ServerProgram, KeepsEveryAcknowledgedSaveWhenItIsKilledInTheMiddle) {
    std::vector<std::unique_ptr<Saver>> savers;
    {
        // All six come from one address, which the server's fair use would otherwise hold to 20 requests a second.
        ServerProgram server(TemporaryFolder(), "--requests-per-second 5000");
        for (int i = 0; i < 6; ++i) savers.push_back(std::make_unique<Saver>(server.Port(), i));
        std::atomic<bool> stopped = false;
        std::vector<std::jthread> threads;
        threads.reserve(savers.size());
        for (auto& saver : savers) threads.emplace_back([&saver, &stopped] { saver->SaveUntil(stopped); });
        std::this_thread::sleep_for(500ms);
        server.Program().Kill();
        stopped = true;
    }
    const GameServer server({.folder = TemporaryFolder(), .endpoint = {}});
    Saver reader(server.Port(), 100);
    for (const auto& saver : savers) {
        ASSERT_GT(saver->acknowledged, 1);
        // The save that was on its way may have arrived too.
        EXPECT_THAT(reader.Stored(saver->token),
                    testing::AllOf(testing::Ge(saver->acknowledged), testing::Le(saver->sent)));
    }
}

/// How long a new game waits to get in and be registered, from a fresh start.
std::chrono::duration<double> TimeToGetIn(uint16_t port, int number, std::chrono::seconds patience) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        try {
            const Saver game(port, number);
            if (!game.token.empty()) {
                const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
                fmt::print("a new game got in after {:.2f} s\n", waited.count());
                return waited;
            }
        } catch (const std::exception&) {
            // The game tries again, as the real one does.
        }
        if (std::chrono::steady_clock::now() - start > patience) return patience;
    }
}

ENetAddress At(std::string_view address, uint16_t port) {
    ENetAddress at{.port = port};
    enet_address_set_host_ip(&at, std::string(address).c_str());
    return at;
}

/// Connections made by hand from one address, as any program could make them, kept alive on a thread while wanted.
class Crowd {
public:
    Crowd(std::string_view address, size_t count) {
        [[maybe_unused]] static const int initialised = enet_initialize();
        const ENetAddress from = At(address, 0);
        _host = enet_host_create(&from, count, 1, 0, 0);
        if (!_host) throw Error("cannot open a socket on {}", address);
    }
    ~Crowd() {
        _keeping = {};
        enet_host_destroy(_host);
    }

    void Connect(uint16_t port, size_t count) {
        const ENetAddress server = At("127.0.0.1", port);
        for (size_t i = 0; i < count; ++i) enet_host_connect(_host, &server, 1, ConnectData(DefaultConnectionKey));
    }
    /// Services the connections for a while, and tells how many are up.
    int Serve(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        do {
            ENetEvent event;
            while (enet_host_service(_host, &event, time.count() > 0 ? 1 : 0) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) ++_connected;
                if (event.type == ENET_EVENT_TYPE_DISCONNECT) --_connected;
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    if (keepReplies)
                        _replies.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
                    enet_packet_destroy(event.packet);
                }
            }
        } while (std::chrono::steady_clock::now() < end);
        return _connected;
    }
    void KeepAlive() {
        _keeping = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested()) Serve(std::chrono::milliseconds(50));
        });
    }
    /// Sends to every connection, without reading anything.
    void Send(const CmdRequest& request) {
        const Bytes message = Serializer::Serialize(request);
        for (size_t i = 0; i < _host->peerCount; ++i)
            if (_host->peers[i].state == ENET_PEER_STATE_CONNECTED)
                enet_peer_send(&_host->peers[i], 0,
                               enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(_host);
    }
    std::vector<Bytes> TakeReplies() { return std::exchange(_replies, {}); }

    /// Whether what comes is kept for `TakeReplies`, or thrown away unread.
    bool keepReplies = true;

private:
    ENetHost* _host = nullptr;
    std::atomic<int> _connected = 0;
    std::vector<Bytes> _replies;
    std::jthread _keeping;
};

/// Requests for connections, with the right key and never completed, from one socket.
void Flood(std::string_view address, uint16_t port, int count) {
    const int number = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const ENetAddress from = At(address, 0), to = At("127.0.0.1", port);
    sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {.s_addr = from.host}};
    sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {.s_addr = to.host}};
    ASSERT_EQ(bind(number, reinterpret_cast<sockaddr*>(&source), sizeof source), 0);
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
        struct [[gnu::packed]] {
            ENetProtocolHeader header;
            ENetProtocolConnect connect;
        } datagram{};
        datagram.header = {.peerID = ENET_HOST_TO_NET_16(static_cast<uint16_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                                                         static_cast<uint16_t>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME))};
        datagram.connect = {.header = {.command = static_cast<uint8_t>(ENET_PROTOCOL_COMMAND_CONNECT) |
                                                  static_cast<uint8_t>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE),
                                       .channelID = 0xFF,
                                       .reliableSequenceNumber = ENET_HOST_TO_NET_16(1)},
                            .outgoingPeerID = ENET_HOST_TO_NET_16(static_cast<uint16_t>(i % 4096)),
                            .incomingSessionID = 0xFF,
                            .outgoingSessionID = 0xFF,
                            .mtu = ENET_HOST_TO_NET_32(1400),
                            .windowSize = ENET_HOST_TO_NET_32(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE),
                            .channelCount = ENET_HOST_TO_NET_32(1),
                            .connectID = static_cast<uint32_t>(random()),
                            .data = ENET_HOST_TO_NET_32(ConnectData(DefaultConnectionKey))};
        sendto(number, &datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
        if (i % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    close(number);
}

size_t Count(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(ServerProgram, ABurstOfConnectionsNeverCompletedKeepsNobodyOut) {
    ServerProgram server(TemporaryFolder());
    Flood("127.0.0.2", server.Port(), 5000);
    EXPECT_LT(TimeToGetIn(server.Port(), 1, 60s), 10s);
    EXPECT_THAT(server.Logged(), HasSubstr("Turned away 127.0.0.2: it has 8 connections under way, the most it may"));
    EXPECT_EQ(Count(server.Logged(), "127.0.0.2"), 1) << "once a minute";
}

TEST(ServerProgram, AFullTableMakesRoomForANewcomerByDroppingTheIdlest) {
    ServerProgram server(TemporaryFolder());
    // 4,095 idle connections, sixteen from each address, the most the table holds.
    std::vector<std::unique_ptr<Crowd>> crowds;
    for (int i = 0; i < 256; ++i)
        crowds.push_back(
            std::make_unique<Crowd>(fmt::format("127.0.{}.{}", 1 + i / 250, 2 + i % 250), i < 255 ? 16 : 15));
    int connected = 0;
    // Eight at a time from each, as many as may be under way at once.
    for (const int wave : {8, 16}) {
        for (size_t i = 0; i < crowds.size(); ++i) crowds[i]->Connect(server.Port(), i < 255 || wave == 8 ? 8 : 7);
        for (const auto deadline = std::chrono::steady_clock::now() + 60s;
             connected < wave * 256 - (wave == 16) && std::chrono::steady_clock::now() < deadline;) {
            connected = 0;
            for (auto& crowd : crowds) connected += crowd->Serve(1ms);
        }
    }
    ASSERT_EQ(connected, 4095);
    for (auto& crowd : crowds) crowd->KeepAlive();
    EXPECT_LT(TimeToGetIn(server.Port(), 1, 60s), 10s);
}

TEST(ServerProgram, OneEagerAddressKeepsNeitherTheMemoryNorTheOthersWaiting) {
    ServerProgram server(TemporaryFolder());
    Crowd eager("127.0.0.2", 16);
    eager.Connect(server.Port(), 8);
    while (eager.Serve(10ms) < 8) {
    }
    eager.Connect(server.Port(), 8);
    while (eager.Serve(10ms) < 16) {
    }
    // Each registers and keeps a large save, and then asks for it as fast as it can, never reading an answer.
    eager.Send({.Command = CommandsCodes::Registration,
                .Data = Serializer::Serialize(CmdRegistrationData{.UserGuid = "eager"})});
    while (eager.TakeReplies().empty()) eager.Serve(10ms);
    std::string token;
    {
        Saver one(server.Port(), 0);
        const CmdRegistrationData who{.UserGuid = "eager"};
        token = std::string(
            AsText(one.Ask({.Command = CommandsCodes::Registration, .Data = Serializer::Serialize(who)}).value().Data));
        Bytes state(1'000'000, 3);
        ASSERT_EQ(one.Ask({.Token = token,
                           .Command = CommandsCodes::SaveData,
                           .Data = Serializer::Serialize(StructSaveData{state, HashHelper::ComputeHash(state)})})
                      ->Status,
                  ResponseStatus::Success);
    }
    std::this_thread::sleep_for(1s);
    Saver other(server.Port(), 1);
    std::atomic<bool> stopped = false;
    // ENet acknowledges what comes so that nothing holds the requests back, and the answers are thrown away unread.
    eager.keepReplies = false;
    std::jthread flood([&] {
        for (int64_t time = 0; !stopped;) {
            for (int i = 0; i < 20; ++i)
                eager.Send({.Time = ++time, .Token = token, .Command = CommandsCodes::LoadData});
            eager.Serve(0ms);
        }
    });
    std::chrono::duration<double> longest{};
    for (const auto end = std::chrono::steady_clock::now() + 8s; std::chrono::steady_clock::now() < end;) {
        const auto asked = std::chrono::steady_clock::now();
        const auto reply = other.Ask(
            {.Token = other.token, .Command = CommandsCodes::SaveData, .Data = Saver::SaveOf(++other.sent)}, 30s);
        longest = std::max<std::chrono::duration<double>>(longest, std::chrono::steady_clock::now() - asked);
        ASSERT_TRUE(reply.has_value());
        ASSERT_EQ(reply->Status, ResponseStatus::Success);
        // As often as a game may.
        std::this_thread::sleep_until(asked + 100ms);
    }
    stopped = true;
    std::ifstream status(fmt::format("/proc/{}/status", server.Program().Id()));
    std::string line;
    double peakMegabytes = 0;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) peakMegabytes = std::stod(line.substr(6)) / 1024;
    fmt::print("the other game's longest wait: {:.3f} s; the server's peak memory: {:.0f} MB\n", longest.count(),
               peakMegabytes);
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer checks every byte of the eager address's large answers as they are made and sent, which makes the
    // turns of the disk and network threads some ten times as long; the old server kept the other waiting for 11 s
    // and more even without it.
    EXPECT_LT(longest, 10s);
#else
    EXPECT_LT(longest, 5s);
#endif
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer keeps what is freed for a while, so only a plain build shows what the server holds.
    EXPECT_LT(peakMegabytes, 100);
#endif
}

TEST(ServerProgram, AnAddressThatHoldsTooMuchLosesTheConnectionThatDoesNotReadRatherThanOneThatDoes) {
    ServerProgram server(TemporaryFolder());
    // Nearly the largest save, so that two connections that never read hold most of what their address may.
    Bytes state(3'500'000, 5);
    const Bytes save = Serializer::Serialize(StructSaveData{state, HashHelper::ComputeHash(state)});
    Saver reader(server.Port(), 0);
    ASSERT_EQ(reader.Ask({.Token = reader.token, .Command = CommandsCodes::SaveData, .Data = save}, 60s).value().Status,
              ResponseStatus::Success);
    // From the same address, two connections that ask twice each for it and then are never served again, so that
    // nothing sent to them is acknowledged: each holds two answers, within its own bound.
    Crowd stuck("127.0.0.1", 2);
    stuck.Connect(server.Port(), 2);
    for (const auto deadline = std::chrono::steady_clock::now() + 60s;
         stuck.Serve(10ms) < 2 && std::chrono::steady_clock::now() < deadline;) {
    }
    for (int i = 1; i <= 2; ++i) stuck.Send({.Time = i, .Token = reader.token, .Command = CommandsCodes::LoadData});
    // Asked after theirs, it comes to the disk after them, and its answer would take the address over its bound.
    const auto loaded = reader.Ask({.Token = reader.token, .Command = CommandsCodes::LoadData}, 60s);
    ASSERT_TRUE(loaded) << server.Logged();
    EXPECT_EQ(loaded->Status, ResponseStatus::Success);
    EXPECT_EQ(loaded->Data, save);
    EXPECT_THAT(server.Logged(), HasSubstr("Turned away 127.0.0.1: it does not read what it is sent"));
}

TEST(ServerProgram, OnAFullDiskFailsOnlyTheRequestsThatDoNotFitAndSaysSoOnceAWhile) {
    // A disk of its own, in a world of mounts that this process and the server share with nobody else.
    const std::filesystem::path disk = TemporaryFolder() / "disk";
    Files::MakeFolder(disk);
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16m") != 0)
        GTEST_SKIP() << "a disk of one's own cannot be mounted here";
    const std::unique_ptr<const char, void (*)(const char*)> unmounted(
        disk.c_str(), [](const char* path) { umount2(path, MNT_DETACH); });
    ServerProgram server(disk, "--requests-per-second 100000");
    Saver small(server.Port(), 1), large(server.Port(), 2);
    const auto save = [](Saver& game, size_t size) {
        Bytes state(size, static_cast<uint8_t>(++game.sent));
        const auto reply =
            game.Ask({.Token = game.token,
                      .Command = CommandsCodes::SaveData,
                      .Data = Serializer::Serialize(StructSaveData{state, HashHelper::ComputeHash(state)})},
                     10s);
        if (!reply) return ResponseStatus::NetworkError;
        EXPECT_EQ(reply->Token, game.token) << "failed or not";
        return reply->Status;
    };
    // Enough saves that the store's log has been written round, and then nothing more fits on the disk.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(save(small, 20'000), ResponseStatus::Success);
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(1 << 16, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    ASSERT_EQ(save(small, 20'000), ResponseStatus::Success) << "what replaces a save fits where the last one was";
    ASSERT_EQ(save(large, MaxMessageSize - 1024), ResponseStatus::ServerError);

    std::atomic<bool> stopped = false;
    int failed = 0;
    std::jthread crowding([&] {
        while (!stopped) failed += save(large, MaxMessageSize - 1024) == ResponseStatus::ServerError;
    });
    std::vector<ResponseStatus> replaced;
    for (const auto end = std::chrono::steady_clock::now() + 4s; std::chrono::steady_clock::now() < end;)
        replaced.push_back(save(small, 20'000));
    stopped = true;
    crowding.join();
    EXPECT_GT(failed, 3);
    EXPECT_EQ(std::ranges::count(replaced, ResponseStatus::Success), replaced.size());
    EXPECT_LE(Count(server.Logged(), "player store failed"), 1) << server.Logged().substr(0, 2000);
}

TEST(ServerProgram, SaysWhyItCannotStartInTheOperatorsWords) {
    struct Case {
        std::string_view name;
        std::string options;
        std::function<void(const std::filesystem::path& folder)> prepare;
        std::string said;
        int code = 1;
    };
    const auto readOnly = [](std::string name) {
        return [name](const std::filesystem::path& folder) {
            Files::Replace(folder / name, {});
            std::filesystem::permissions(folder / name, std::filesystem::perms::owner_read);
        };
    };
    const std::filesystem::path folder = TemporaryFolder() / "data";
    const Case cases[] = {
        {"an address of another machine", "--bind 10.255.255.1", {}, "10.255.255.1 is not an address of this machine"},
        {"no requests at all",
         "--requests-per-second 0",
         {},
         "--requests-per-second: Value 0 not in range 1 to 2147483647",
         105},
        {"more connections than the table",
         "--connections-per-address 5000",
         {},
         "--connections-per-address: Value 5000 not in range 1 to 4095",
         105},
        {"a store that cannot be written", "", readOnly("server.db"),
         fmt::format("cannot write {}", (folder / "server.db").string())},
        {"a lock that cannot be written", "", readOnly("server.lock"),
         fmt::format("cannot write {}", (folder / "server.lock").string())},
        {"its help", "--help", {}, "--key TEXT=marrowtide", 0},
        {"an empty store", "",
         [&](const std::filesystem::path&) {
             Files::Replace(folder / "server.db", {});
             std::filesystem::permissions(folder / "server.db", std::filesystem::perms::all);
         },
         fmt::format("the player store {} is empty", (folder / "server.db").string())},
    };
    // Whoever runs it, the files that it is given are another's.
    const bool root = geteuid() == 0;
    const std::string launcher = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    if (root)
        std::filesystem::permissions(TemporaryFolder(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
    for (const Case& test : cases) {
        std::filesystem::remove_all(folder);
        Files::MakeFolder(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        if (test.prepare) test.prepare(folder);
        const std::filesystem::path said = TemporaryFolder() / "said";
        Process program(
            fmt::format("{} '{}' --data-dir '{}' --port 0 {} > '{}' 2>&1", launcher,
                        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "marrowtide-server").string(),
                        folder.string(), test.options, said.string()));
        EXPECT_EQ(program.Wait(), test.code) << test.name;
        const std::string text(AsText(Files::Read(said).value_or(Bytes())));
        EXPECT_THAT(text, HasSubstr(test.said)) << test.name;
        EXPECT_LT(text.size(), test.code == 0 ? 4000 : 300) << test.name;
    }
    EXPECT_EQ(std::filesystem::file_size(folder / "server.db"), 0) << "the empty store is left as it was";
}

TEST(ServerProgram, TellsTheTimeOfEachLineAndWhatItKeepsWhenItStops) {
    ServerProgram server(TemporaryFolder());
    {
        Saver game(server.Port(), 1);
        ASSERT_EQ(game.Ask({.Token = game.token, .Command = CommandsCodes::SaveData, .Data = Saver::SaveOf(1)})->Status,
                  ResponseStatus::Success);
    }
    EXPECT_EQ(server.Program().Terminate(), 0);
    const std::string logged = server.Logged();
    EXPECT_THAT(logged, HasSubstr("Info: Stopping on TERM\n"));
    EXPECT_THAT(logged,
                HasSubstr(fmt::format("Info: Saves kept: 1 in {}\n", (TemporaryFolder() / "server.db").string())));
    std::istringstream lines(logged);
    for (std::string line; std::getline(lines, line);)
        EXPECT_THAT(line, testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} .*"));
}

} // namespace
} // namespace mt::test
