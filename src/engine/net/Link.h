#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Error.h"

// Whole messages over UDP, reliable and in order. Nothing is encrypted.

namespace mt {

inline constexpr size_t MaxMessageSize = 4 << 20;

class NetworkError : public Error {
public:
    using Error::Error;
};

struct Endpoint {
    /// A name or an IPv4 address.
    std::string address = "127.0.0.1";
    uint16_t port = 0;
};

/// The client's end. A thread keeps it alive; what happens waits in a queue for `Poll`.
class Link {
public:
    /// The reason given when the listener wants another key.
    static constexpr std::string_view Rejected = "ConnectionRejected";

    struct Settings {
        /// What the listener asks of those it lets in.
        uint32_t key = 0;
        /// One a second.
        int connectAttempts = 45;
        int pingMilliseconds = 2000;
    };

    struct Event {
        enum class Kind { Connected, Disconnected, Message, StrayDatagram };

        Kind kind;
        Bytes message;
        /// Why the link is gone.
        std::string reason;
    };

    /// Throws `NetworkError` when there is no socket to be had.
    explicit Link(Settings settings);
    ~Link();

    /// Drops any present connection, silently. `Connected` or `Disconnected` follows.
    void Connect(Endpoint endpoint);
    /// What is sent without a connection is lost. Throws `NetworkError` for more than `MaxMessageSize`.
    void Send(Bytes message);
    /// The oldest event, waiting so long for one to come.
    std::optional<Event> Poll(std::chrono::milliseconds wait = {});
    int LatencyMilliseconds() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// The server's end: it answers messages on a thread of its own, one at a time, for as long as it exists.
class LinkListener {
public:
    /// Gives the reply, if there is one. An exception is logged.
    using Handler = std::function<std::optional<Bytes>(ByteView message)>;

    /// Port 0 takes any free one. Throws `NetworkError` when the port cannot be had.
    LinkListener(const Endpoint& endpoint, uint32_t key, Handler handler);
    ~LinkListener();

    uint16_t Port() const { return _port; }

private:
    std::unique_ptr<class UdpHost> _host;
    uint16_t _port;
};

} // namespace mt
