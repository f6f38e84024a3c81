#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/protocol/Messages.h"
#include "engine/net/Link.h"
#include "engine/platform/DataFolder.h"
#include "server/PlayerStore.h"

namespace mt {

/// Tells the time, gives out tokens and keeps saves, on a thread of its own for as long as it exists. It takes saves as
/// they come: the game's rules are the client's business.
class GameServer {
public:
    using Serve = std::function<CmdResponse()>;

    struct Settings {
        std::filesystem::path folder;
        Endpoint endpoint{.port = DefaultServerPort};
        std::string key = DefaultConnectionKey;
        /// Lets tests play a failing server, on its thread: `serve` does the request's work and gives the true reply.
        std::function<std::optional<CmdResponse>(const CmdRequest&, const Serve& serve)> interfere;
    };

    /// Throws `NetworkError` when the port is taken, and `Error` when the folder or its database cannot be used.
    explicit GameServer(Settings settings);

    uint16_t Port() const { return _listener.Port(); }

private:
    struct Outcome {
        ResponseStatus status = ResponseStatus::Success;
        Bytes data;
        /// The session the request belongs to as far as this server knows: empty for a token it does not know.
        std::string token;
    };

    std::optional<Bytes> Answer(ByteView message);
    CmdResponse Respond(const CmdRequest& request);
    Outcome Perform(const CmdRequest& request);
    int64_t Now();
    Outcome Register(ByteView data);
    Outcome Save(PlayerStore::PlayerId player, ByteView data);

    Settings _settings;
    FolderLock _lock;
    PlayerStore _store;
    /// How far the time that is told runs ahead of a calendar that was set back.
    int64_t _lead = 0;
    /// Last, so that its thread ends before anything else goes.
    LinkListener _listener;
};

} // namespace mt
