#include <atomic>
#include <thread>

#include "core/HashHelper.h"
#include "core/protocol/SaveRecords.h"
#include "core/serialization/Serializer.h"
#include "server/GameServer.h"
#include "support/ServerProgram.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using namespace std::chrono_literals;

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

private:
    std::optional<CmdResponse> Ask(CmdRequest request) {
        request.Time = ++_time;
        _link.Send(Serializer::Serialize(request));
        while (const auto event = _link.Poll(1s))
            if (event->kind == Link::Event::Kind::Message) return Serializer::Deserialize<CmdResponse>(event->message);
        return std::nullopt;
    }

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

} // namespace
} // namespace mt::test
