/*
 * Starts a real server in a temporary folder and measures how quickly it acknowledges saves from
 * 1, then 10, then 50 clients. Each client connects and registers before the clock starts, then
 * gets a thread that sends one save at a time and waits for its reply. The threads share nothing
 * but the start time; each fills its own tally, and the tallies are merged once the threads have
 * joined. Every round is noted, but only the largest is reported with limits.
 */
#include <thread>

#include <unistd.h>

#include "Bench.h"
#include "core/HashHelper.h"
#include "core/protocol/Messages.h"
#include "core/protocol/SaveRecords.h"
#include "core/serialization/Serializer.h"
#include "engine/base/Random.h"
#include "engine/net/Link.h"
#include "support/ServerProgram.h"

// Many games save a late game's state at once to the real server program, each saving again as soon as its last save
// is acknowledged, as a game does that saves on every change of scene.

namespace mt::bench {
namespace {

using namespace std::chrono;
using SteadyClock = steady_clock;

constexpr size_t StateBytes = 100'000;
// Sets the last round and the server's caps together, and picks the round that is reported.
constexpr int MostGames = 50;
// No save starts after this, but one already sent may still run for the whole of Patience, so a
// round can last about 9 s.
constexpr auto PlayTime = seconds(5);
/// A save still unanswered after this counts as lost.
constexpr auto Patience = seconds(4);

struct Tally {
    std::vector<double> milliseconds;
    int unanswered = 0;
    SteadyClock::time_point finished;
};

class Game {
public:
    // Everything costly is done here, once: the payload is drawn, hashed and serialized before the
    // timed loop, which then sends the same bytes each time.
    Game(uint16_t port, int number) : _link({.key = ConnectData(DefaultConnectionKey)}) {
        _link.Connect({.port = port});
        const auto connected = _link.Poll(seconds(20));
        if (!connected || connected->kind != Link::Event::Kind::Connected)
            throw Error("game {} cannot connect to the server", number);
        const CmdRegistrationData who{.UserGuid = fmt::format("bench-device-{}", number)};
        // Registration goes out without a token; the data of its reply is the token that each save
        // then carries.
        const auto token = Ask({.Command = CommandsCodes::Registration, .Data = Serializer::Serialize(who)});
        if (!token || token->Status != ResponseStatus::Success) throw Error("game {} cannot register", number);
        _token = std::string(AsText(token->Data));

        // The game's number is the seed, so the payload does not hang on the clock or on the other
        // games.
        Random random(number);
        Bytes state(StateBytes);
        for (auto& byte : state) byte = static_cast<uint8_t>(random.Range(0, 256));
        _save = Serializer::Serialize(StructSaveData{state, HashHelper::ComputeHash(state)});
    }

    Tally Play(SteadyClock::time_point start, SteadyClock::time_point end) {
        Tally tally;
        // All threads wait for the same instant, so the load sets in at once and not as the
        // threads come up.
        std::this_thread::sleep_until(start);
        while (SteadyClock::now() < end) {
            const auto sent = SteadyClock::now();
            const auto reply = Ask({.Token = _token, .Command = CommandsCodes::SaveData, .Data = _save});
            // A refusal counts the same as silence.
            if (!reply || reply->Status != ResponseStatus::Success) {
                ++tally.unanswered;
                continue;
            }
            tally.milliseconds.push_back(duration<double, std::milli>(SteadyClock::now() - sent).count());
        }
        // Taken after the last reply, not at the end of play: a save sent at 4.9 s and answered at
        // 5.3 s makes it 5.3 s.
        tally.finished = SteadyClock::now();
        return tally;
    }

private:
    /// Nothing when no answer comes in time.
    std::optional<CmdResponse> Ask(CmdRequest request) {
        // Time serves as a serial number here. A late reply to a save already given up bears an
        // older number, so it is not taken for the answer to this one.
        request.Time = ++_time;
        _link.Send(Serializer::Serialize(request));
        // One deadline for the whole wait, so that other events on the link cannot prolong it.
        const auto deadline = SteadyClock::now() + Patience;
        for (auto now = SteadyClock::now(); now < deadline; now = SteadyClock::now()) {
            // The cast rounds down: with 0.4 ms left it gives 0, and the added millisecond turns
            // that into a real wait.
            const auto event = _link.Poll(duration_cast<milliseconds>(deadline - now) + milliseconds(1));
            if (!event) break;
            if (event->kind != Link::Event::Kind::Message) continue;
            auto response = Serializer::Deserialize<CmdResponse>(event->message);
            if (response.Time == request.Time) return response;
        }
        return std::nullopt;
    }

    Link _link;
    std::string _token;
    Bytes _save;
    int64_t _time = 0;
};

// The rate leaves unanswered saves out, while the percentiles take them in at the full Patience.
struct Figures {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    int unanswered = 0;
};

// The first number keeps device names apart between rounds on the same server: 0, then 1 to 10,
// then 11 to 60.
Figures SaveAtOnce(uint16_t port, int games, int firstNumber) {
    std::vector<std::unique_ptr<Game>> players;
    players.reserve(games);
    for (int i = 0; i < games; ++i) players.push_back(std::make_unique<Game>(port, firstNumber + i));

    // The lead gives the threads time to exist before the start that they wait for.
    const auto start = SteadyClock::now() + milliseconds(200);
    // Sized in advance, so each thread writes to a slot of its own without a lock and nothing
    // moves meanwhile.
    std::vector<Tally> tallies(games);
    {
        // The jthreads join as this scope closes. The tallies may be read only after that.
        std::vector<std::jthread> threads;
        threads.reserve(games);
        for (int i = 0; i < games; ++i)
            threads.emplace_back([&, i] { tallies[i] = players[i]->Play(start, start + PlayTime); });
    }

    Figures figures;
    std::vector<double> all;
    SteadyClock::time_point finished = start;
    for (const Tally& tally : tallies) {
        all.insert(all.end(), tally.milliseconds.begin(), tally.milliseconds.end());
        figures.unanswered += tally.unanswered;
        finished = std::max(finished, tally.finished);
    }
    // A save without an answer is as bad as the slowest that a game would wait for.
    all.insert(all.end(), figures.unanswered, duration<double, std::milli>(Patience).count());
    // Unanswered saves are already in the list, so they are taken off again: 1000 entries with 10
    // unanswered over 5.5 s give 990 / 5.5 = 180 a second.
    figures.perSecond =
        static_cast<double>(all.size() - figures.unanswered) / duration<double>(finished - start).count();
    figures.p50 = Percentile(all, 0.5);
    figures.p99 = Percentile(all, 0.99);
    return figures;
}

} // namespace

void MeasureServer() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("mt-server-{}", getpid());
    std::filesystem::create_directories(folder);
    {
        // The games all come from one address here, so its caps make room for them all.
        const test::ServerProgram server(
            folder, fmt::format("--connections-per-address {} --requests-per-second {}", MostGames, MostGames * 100));
        int number = 0;
        for (const int games : {1, 10, MostGames}) {
            const Figures figures = SaveAtOnce(server.Port(), games, number);
            number += games;
            Note(
                "server with {} games saving {} KB at once: {:.0f} saves a second, p50 {:.1f} ms, p99 {:.1f} ms, {} "
                "unanswered within {} s",
                games, StateBytes / 1000, figures.perSecond, figures.p50, figures.p99, figures.unanswered,
                duration_cast<seconds>(Patience).count());
            if (games == MostGames) {
                // With 50 games that each wait for their reply, 1000 saves a second means about 50
                // ms a save on average.
                Report("server_saves_per_s", figures.perSecond, AtLeast{1000});
                Report("server_save_p99_ms", figures.p99, 100.0);
            }
        }
    }
    // The server object is gone by now, since its scope ends before the folder is removed.
    std::filesystem::remove_all(folder);
}

} // namespace mt::bench
