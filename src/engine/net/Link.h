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
    /// The reason given when the listener has as many connections from this address as it takes.
    static constexpr std::string_view Busy = "ServerBusy";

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
    /// When part of a message from the other end last came, while the rest of it was still on its way: a large one
    /// takes a while over a slow line, and only comes whole.
    std::chrono::steady_clock::time_point LastPartArrival() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// The server's end: it takes messages on a thread of its own for as long as it exists, and lets the answers go from
/// any thread. It keeps any one address from holding many connections, and drops those that stay silent.
class LinkListener {
public:
    /// Where a message came from, and the way back to the very connection that sent it.
    struct Sender {
        /// The IPv4 address, as text.
        std::string address;
        /// Callable from any thread while the listener exists. Lost when that connection has gone.
        std::function<void(Bytes reply)> reply;
    };
    /// Runs on the listener's thread. An exception is logged.
    using Handler = std::function<void(ByteView message, Sender sender)>;

    static constexpr size_t MaxConnections = 4095;

    struct Settings {
        /// Port 0 takes any free one.
        Endpoint endpoint;
        uint32_t key = 0;
        /// One more connection from an address that has so many is turned away.
        int connectionsPerAddress = 16;
        /// Connections at once, from all addresses. Each place costs memory whether it is taken or not. By default as
        /// many as the protocol can tell apart, so that only the cap per address limits who comes in.
        size_t connections = MaxConnections;
        /// A connection that has neither asked nor been answered for so long is dropped.
        std::chrono::milliseconds idleTime = std::chrono::minutes(10);
        /// Told on the listener's thread of each connection turned away, with its address and why.
        std::function<void(std::string_view address, std::string_view why)> onRejected;
    };

    /// Throws `NetworkError` when the port cannot be had.
    LinkListener(Settings settings, Handler handler);
    ~LinkListener();

    uint16_t Port() const { return _port; }

private:
    struct State;
    std::unique_ptr<State> _state;
    uint16_t _port;
};

} // namespace mt
