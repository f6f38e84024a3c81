#pragma once

#include <map>

#include "core/protocol/Messages.h"
#include "engine/base/Global.h"
#include "engine/base/Signal.h"
#include "engine/net/Link.h"

namespace mt {

enum class ServerConnectionState { InProgress, Connected, Disconnected };

/// Matches replies to their requests, by the request's time.
class CommandProcessor {
public:
    /// Runs once, whatever the status.
    using Callback = std::function<void(const CmdResponse&)>;

    /// Before the request's own callback, for every status that the server sent but `Success`.
    Signal<ResponseStatus> OnErrorStatus;

    void AddCallBack(const CmdRequest& request, Callback callback);
    /// Throws when nobody waits for this reply.
    void Process(const CmdResponse& response);
    /// Answers all that wait with `NetworkError`.
    void Flush();
    /// No longer waits for the reply to the request of that time, which is then passed over if it comes.
    void Abandon(int64_t time) { _callbacks.erase(time); }
    bool IsWaiting() const { return !_callbacks.empty(); }

private:
    struct Pending {
        CommandsCodes command;
        Callback callback;
    };

    void CheckDefaultErrors(const CmdResponse& response);

    std::map<int64_t, Pending> _callbacks;
};

/// The connection to the game server, which it makes again whenever it is lost.
class NetworkManager {
public:
    /// Where to connect when the data folder has no usable "serverconfig.json".
    static inline Global<Endpoint> DefaultEndpoint;
    /// Why the game has no server to ask, when it knows before it tries: the one inside it could not start. The
    /// start-up then ends in the server-trouble dialog with this text.
    static inline Global<std::string> Unreachable;
    /// Nothing when there is no such file; throws when it is no good.
    static std::optional<Endpoint> ReadServerConfig();
    /// Whether the server could give back so many bytes of a save, under the player's token, in the answer to a load:
    /// a larger answer would never come through the link.
    static bool FitsInALoadAnswer(size_t savedBytes);

    /// Throws `NetworkError` when there is no socket to be had.
    NetworkManager();

    CommandProcessor Commands;
    Signal<std::string_view> OnDisconnected;
    Signal<std::string_view> OnCommandFail;
    Signal<> OnReceiveUnconnected;

    void Init();
    /// Under the player's token; gives the request's time. Throws while not connected.
    int64_t Send(CommandsCodes command, Bytes data, CommandProcessor::Callback callback);
    /// Runs the callbacks of all that has arrived, first waiting so long for anything to.
    void PollEvents(std::chrono::milliseconds wait = {});

    ServerConnectionState GetConnectionState() const { return _state; }
    /// Since the server last turned the connection away for its key, until a connection is made.
    bool IsKeyRefused() const { return _keyRefused; }
    bool IsConnected() const { return _state == ServerConnectionState::Connected; }
    int Latency() const { return _link.LatencyMilliseconds(); }
    /// When part of a reply last came while the rest was still on its way.
    std::chrono::steady_clock::time_point LastPartArrival() const { return _link.LastPartArrival(); }

private:
    void Handle(const Link::Event& event);
    void Receive(ByteView message);

    Link _link;
    ServerConnectionState _state = ServerConnectionState::Disconnected;
    int64_t _lastRequestTime = 0;
    /// Holds back the next connection after the server has turned this one away.
    std::optional<int64_t> _retryTime;
    bool _keyRefused = false;
};

} // namespace mt
