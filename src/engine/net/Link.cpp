#include "engine/net/Link.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <utility>

#include "engine/net/UdpHost.h"

namespace mt {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto AttemptTime = std::chrono::seconds(1);
constexpr size_t PeerLimit = 256;
constexpr uint32_t WrongKey = 1;

} // namespace

struct Link::State {
    void Report(Event event) {
        const std::scoped_lock lock(mutex);
        // A flood of strays must not fill the memory.
        if (event.kind == Event::Kind::StrayDatagram && !events.empty()) return;
        events.push_back(std::move(event));
        arrived.notify_one();
    }

    void Drop() {
        if (peer) enet_peer_disconnect_now(std::exchange(peer, nullptr), 0);
        connected = false;
    }

    void Lose(std::string reason) {
        Drop();
        target.reset();
        Report({.kind = Event::Kind::Disconnected, .reason = std::move(reason)});
    }

    // ENet's own retries grow far apart, and would be slow to find a server that starts late.
    void AttemptIfDue() {
        if (!target || connected || SteadyClock::now() < nextAttempt) return;
        if (attemptsLeft-- == 0) return Lose("ConnectionFailed");
        nextAttempt = SteadyClock::now() + AttemptTime;
        Drop();
        try {
            server = UdpHost::Resolve(*target);
            peer = enet_host_connect(&host.Host(), &server, 1, settings.key);
        } catch (const NetworkError&) {
            // The name may resolve at the next attempt.
        }
    }

    void Handle(const ENetEvent& event) {
        if (event.peer != peer) {
            // Somebody has connected to our socket.
            enet_peer_reset(event.peer);
        } else if (event.type == ENET_EVENT_TYPE_CONNECT) {
            connected = true;
            UdpHost::KeepAlive(*peer, settings.pingMilliseconds);
            Report({.kind = Event::Kind::Connected});
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            latency = static_cast<int>(peer->roundTripTime / 2);
            Report({.kind = Event::Kind::Message, .message = ToBytes({event.packet->data, event.packet->dataLength})});
        } else {
            Lose(std::string(event.data == WrongKey ? Rejected : "ConnectionLost"));
        }
    }

    Settings settings;

    // The network thread's own.
    std::optional<Endpoint> target;
    ENetAddress server{};
    ENetPeer* peer = nullptr;
    bool connected = false;
    int attemptsLeft = 0;
    SteadyClock::time_point nextAttempt;

    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Event> events;
    std::atomic<int> latency = 0;

    /// Last, so that its thread ends before anything else goes.
    UdpHost host{nullptr, 1};
};

Link::Link(Settings settings) : _state(std::make_unique<State>()) {
    State* state = _state.get();
    state->settings = settings;
    state->host.Start({.event = [state](const ENetEvent& event) { state->Handle(event); },
                       .tick = [state] { state->AttemptIfDue(); },
                       .datagram =
                           [state](const ENetAddress& sender) {
                               if (sender.host != state->server.host || sender.port != state->server.port)
                                   state->Report({.kind = Event::Kind::StrayDatagram});
                           }});
}

Link::~Link() = default;

void Link::Connect(Endpoint endpoint) {
    _state->host.Post([state = _state.get(), endpoint = std::move(endpoint)] {
        state->Drop();
        state->target = endpoint;
        state->attemptsLeft = state->settings.connectAttempts;
        state->nextAttempt = {};
        state->AttemptIfDue();
    });
}

void Link::Send(Bytes message) {
    if (message.size() > MaxMessageSize) throw NetworkError("a message of {} bytes is too long", message.size());
    _state->host.Post([state = _state.get(), message = std::move(message)] {
        if (state->connected) UdpHost::Send(*state->peer, message);
    });
}

std::optional<Link::Event> Link::Poll(std::chrono::milliseconds wait) {
    std::unique_lock lock(_state->mutex);
    auto& events = _state->events;
    if (wait.count() > 0) _state->arrived.wait_for(lock, wait, [&] { return !events.empty(); });
    if (events.empty()) return std::nullopt;
    Event event = std::move(events.front());
    events.pop_front();
    return event;
}

int Link::LatencyMilliseconds() const { return _state->latency; }

LinkListener::LinkListener(const Endpoint& endpoint, uint32_t key, Handler handler) {
    const ENetAddress address = UdpHost::Resolve(endpoint);
    _host = std::make_unique<UdpHost>(&address, PeerLimit);
    _port = _host->Host().address.port;
    _host->Start({.event = [key, handler = std::move(handler)](const ENetEvent& event) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            if (event.data != key) return enet_peer_disconnect_now(event.peer, WrongKey);
            UdpHost::KeepAlive(*event.peer, Link::Settings().pingMilliseconds);
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            if (const auto reply = handler({event.packet->data, event.packet->dataLength}))
                UdpHost::Send(*event.peer, *reply);
        }
    }});
}

LinkListener::~LinkListener() = default;

} // namespace mt
