#include "engine/net/Link.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <unordered_map>
#include <utility>

#include "engine/net/UdpHost.h"

namespace mt {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto AttemptTime = std::chrono::seconds(1);
/// As many as the protocol can tell apart, so that only the cap per address limits who comes in.
constexpr size_t ListenerPeerLimit = 4095;
/// Room for the datagrams of many large messages at once, which would otherwise be lost and sent again much later.
constexpr int ListenerBufferBytes = 4 << 20;
constexpr auto IdleCheckTime = std::chrono::seconds(1);

// Why a listener turned a connection away, as the client hears it.
constexpr uint32_t WrongKey = 1;
constexpr uint32_t Full = 2;

std::string_view ReasonOf(uint32_t code) {
    if (code == WrongKey) return Link::Rejected;
    if (code == Full) return Link::Busy;
    return "ConnectionLost";
}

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

    // The parts of messages that have come and wait for the rest: ENet keeps those of one until it is whole.
    void NoteParts() {
        size_t parts = 0;
        if (connected && peer->channelCount > 0) {
            ENetList& waiting = peer->channels[0].incomingReliableCommands;
            for (ENetListIterator node = enet_list_begin(&waiting); node != enet_list_end(&waiting);
                 node = enet_list_next(node)) {
                const auto& command = *reinterpret_cast<const ENetIncomingCommand*>(node);
                parts += command.fragmentCount - command.fragmentsRemaining;
            }
        }
        if (parts > partsArrived) lastPartArrival = SteadyClock::now().time_since_epoch().count();
        partsArrived = parts;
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
            Lose(std::string(ReasonOf(event.data)));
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
    size_t partsArrived = 0;

    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Event> events;
    std::atomic<int> latency = 0;
    std::atomic<SteadyClock::rep> lastPartArrival = 0;

    /// Last, so that its thread ends before anything else goes.
    UdpHost host{nullptr, 1};
};

Link::Link(Settings settings) : _state(std::make_unique<State>()) {
    State* state = _state.get();
    state->settings = settings;
    state->host.Start({.event = [state](const ENetEvent& event) { state->Handle(event); },
                       .tick =
                           [state] {
                               state->AttemptIfDue();
                               state->NoteParts();
                           },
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

SteadyClock::time_point Link::LastPartArrival() const {
    return SteadyClock::time_point(SteadyClock::duration(_state->lastPartArrival));
}

struct LinkListener::State {
    State(Settings givenSettings, Handler givenHandler, const ENetAddress& address)
        : settings(std::move(givenSettings)), handler(std::move(givenHandler)), host(&address, ListenerPeerLimit) {
        enet_socket_set_option(host.Host().socket, ENET_SOCKOPT_RCVBUF, ListenerBufferBytes);
        enet_socket_set_option(host.Host().socket, ENET_SOCKOPT_SNDBUF, ListenerBufferBytes);
    }

    void Handle(const ENetEvent& event) {
        ENetPeer& peer = *event.peer;
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            if (event.data != settings.key) return TurnAway(peer, WrongKey, "it gave the wrong connection key");
            int& fromThere = perAddress[peer.address.host];
            if (fromThere >= settings.connectionsPerAddress)
                return TurnAway(peer, Full,
                                fmt::format("the address already has {} connections, the most it may", fromThere));
            ++fromThere;
            connections[&peer] = {
                .serial = ++lastSerial, .address = peer.address.host, .lastHeard = SteadyClock::now()};
            UdpHost::KeepAlive(peer, Link::Settings().pingMilliseconds);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            Forget(peer);
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            const auto found = connections.find(&peer);
            if (found == connections.end()) return;
            found->second.lastHeard = SteadyClock::now();
            handler({event.packet->data, event.packet->dataLength}, SenderOf(peer, found->second.serial));
        }
    }

    void TurnAway(ENetPeer& peer, uint32_t code, std::string_view why) {
        // Told first, so that whoever hears of the refusal finds it told.
        if (settings.onRejected) settings.onRejected(AddressOf(peer), why);
        enet_peer_disconnect_now(&peer, code);
    }

    // ENet has reset the peer by the time that it tells of the loss, so its address comes from our own record.
    void Forget(ENetPeer& peer) {
        const auto found = connections.find(&peer);
        if (found == connections.end()) return;
        const auto count = perAddress.find(found->second.address);
        if (--count->second == 0) perAddress.erase(count);
        connections.erase(found);
    }

    void DropIdle() {
        const auto now = SteadyClock::now();
        if (now < nextIdleCheck) return;
        nextIdleCheck = now + IdleCheckTime;
        std::vector<ENetPeer*> idle;
        for (const auto& [peer, connection] : connections)
            if (now - connection.lastHeard >= settings.idleTime) idle.push_back(peer);
        for (ENetPeer* peer : idle) {
            Forget(*peer);
            enet_peer_disconnect_now(peer, 0);
        }
    }

    Sender SenderOf(ENetPeer& peer, uint64_t serial) {
        return {.address = AddressOf(peer), .reply = [this, peer = &peer, serial](Bytes reply) {
                    host.Post([this, peer, serial, reply = std::move(reply)] {
                        const auto found = connections.find(peer);
                        if (found == connections.end() || found->second.serial != serial) return;
                        found->second.lastHeard = SteadyClock::now();
                        UdpHost::Send(*peer, reply);
                    });
                }};
    }

    static std::string AddressOf(const ENetPeer& peer) {
        std::array<char, 64> text{};
        if (enet_address_get_host_ip(&peer.address, text.data(), text.size()) != 0) return "an unknown address";
        return text.data();
    }

    struct Connection {
        /// Tells this connection from a later one in the same slot.
        uint64_t serial = 0;
        uint32_t address = 0;
        SteadyClock::time_point lastHeard;
    };

    Settings settings;
    Handler handler;

    // The thread's own.
    std::unordered_map<ENetPeer*, Connection> connections;
    std::unordered_map<uint32_t, int> perAddress;
    uint64_t lastSerial = 0;
    SteadyClock::time_point nextIdleCheck;

    /// Last, so that its thread ends before anything else goes.
    UdpHost host;
};

LinkListener::LinkListener(Settings settings, Handler handler) {
    const ENetAddress address = UdpHost::Resolve(settings.endpoint);
    _state = std::make_unique<State>(std::move(settings), std::move(handler), address);
    _port = _state->host.Host().address.port;
    State* state = _state.get();
    _state->host.Start(
        {.event = [state](const ENetEvent& event) { state->Handle(event); }, .tick = [state] { state->DropIdle(); }});
}

LinkListener::~LinkListener() = default;

} // namespace mt
