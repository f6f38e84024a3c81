#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/protocol/Messages.h"
#include "engine/net/Link.h"
#include "engine/platform/DataFolder.h"
#include "server/FairUse.h"
#include "server/PlayerStore.h"

namespace mt {

/// Tells the time, gives out tokens and keeps saves for as long as it exists. It takes saves as they come: the game's
/// rules are the client's business. One thread talks to the network, another does the disk work a batch at a time,
/// and a request is answered once what it changed is on the disk.
class GameServer {
public:
    using Serve = std::function<CmdResponse()>;

    struct Settings {
        std::filesystem::path folder;
        Endpoint endpoint{.port = DefaultServerPort};
        std::string key = DefaultConnectionKey;
        /// What any one address may hold and ask; see `LinkListener::Settings` and `RequestRate`.
        int connectionsPerAddress = 16;
        int requestsPerSecond = 20;
        /// Connections at once, from all addresses; see `LinkListener::Settings`.
        size_t connections = LinkListener::MaxConnections;
        std::chrono::milliseconds idleTime = std::chrono::minutes(10);
        /// How much may wait for the disk, in bytes of requests. Past it, or past a second's worth of one address's
        /// requests waiting, a request is answered that the server is busy, so that a slow disk or a flood cannot fill
        /// the memory or keep the others waiting.
        size_t backlogBytes = size_t{256} << 20;
        /// Lets tests play a failing server, on its disk thread: `serve` does the request's work and gives the true
        /// reply.
        std::function<std::optional<CmdResponse>(const CmdRequest&, const Serve& serve)> interfere;
    };

    /// Throws `NetworkError` when the port is taken, and `Error` when the folder or its database cannot be used.
    explicit GameServer(Settings settings);
    /// Answers what has come in before it goes, and says how many saves it keeps.
    ~GameServer();

    uint16_t Port() const { return _listener.Port(); }

private:
    /// The sessions that exist, as far as the network thread needs to know them to name them in its own answers.
    class Sessions {
    public:
        explicit Sessions(const std::vector<Bytes>& digests);

        bool Has(std::string_view token) const;
        void Add(ByteView digest);
        void Remove(ByteView digest);

    private:
        static uint64_t KeyOf(ByteView digest);

        mutable std::mutex _mutex;
        std::unordered_set<uint64_t> _keys;
    };
    struct Outcome {
        ResponseStatus status = ResponseStatus::Success;
        Bytes data;
        /// The session the request belongs to as far as this server knows: empty for a token it does not know.
        std::string token;
        /// A registration's: the digest of the token that it replaced.
        std::optional<Bytes> replaced;
    };
    struct Job {
        CmdRequest request;
        LinkListener::Sender sender;
        size_t size = 0;
    };

    void Answer(ByteView message, LinkListener::Sender sender);
    /// Why the backlog has no room for this request, or nothing when it has, and then the request is counted in.
    std::string Refusal(const std::string& address, size_t size);
    void Done(const std::vector<Job>& batch);
    void Busy(const CmdRequest& request, const LinkListener::Sender& sender, std::string_view why);
    void TurnedAway(const std::string& address, std::string_view why);
    void Work(const std::stop_token& stop);
    /// Up to a batch, one request of each address in turn.
    std::vector<Job> NextBatch();
    void Handle(std::vector<Job>& batch);
    void Commit(const std::vector<Job>& jobs, std::vector<size_t> part, std::vector<CmdResponse>& responses);
    void Failed(const std::exception& error);
    static void Reply(const Job& job, const CmdResponse& response);
    CmdResponse Respond(const CmdRequest& request);
    /// That the server failed, naming the session if it is known.
    CmdResponse Failure(const CmdRequest& request) const;
    /// Once what it changed is on the disk.
    CmdResponse Settled(const CmdRequest& request, Outcome outcome);
    static CmdResponse Reply(const CmdRequest& request, Outcome outcome);
    Outcome Perform(const CmdRequest& request);
    int64_t Now();
    Outcome Register(ByteView data);
    Outcome Save(PlayerStore::PlayerId player, ByteView data);

    Settings _settings;
    FolderLock _lock;

    // The disk thread's own.
    PlayerStore _store;
    /// How far the time that is told runs ahead of a calendar that was set back.
    int64_t _lead = 0;
    NoticeLimit _failures;

    /// Read from the store before either thread starts, so that no registration can be overtaken by the reading.
    Sessions _sessions;

    // The network thread's own.
    RequestRate _rate;
    /// How many more requests each address is told that the server is busy. Past it, they are dropped unread.
    RequestRate _toldBusy;
    NoticeLimit _notices;

    std::mutex _mutex;
    std::condition_variable_any _arrived;
    /// What waits for the disk, for each address in the order of their turns.
    std::unordered_map<std::string, std::deque<Job>> _waiting;
    std::deque<std::string> _turns;
    /// What waits or is being done, as `Settings::backlogBytes` counts it.
    size_t _backlogBytes = 0;
    std::unordered_map<std::string, int> _backlogOf;
    std::jthread _worker;

    /// Last, so that its thread ends before anything else goes.
    LinkListener _listener;
};

} // namespace mt
