#include "engine/net/Link.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <span>
#include <unordered_map>
#include <utility>

#include "engine/net/UdpHost.h"

namespace mt {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto AttemptTime = std::chrono::seconds(1);
/// Room for the datagrams of many large messages at once, which would otherwise be lost and sent again much later.
constexpr int ListenerBufferBytes = 4 << 20;
constexpr auto IdleCheckTime = std::chrono::seconds(1);
/// Connections that one address may have asked for and not yet completed. A handshake takes a round trip, so only a
/// flood has more; each would hold a place in the table until ENet gave up on it.
constexpr int HalfOpenPerAddress = 8;
/// What may wait to be sent to one connection, or to be acknowledged by it: two of the largest messages. A peer that
/// does not read holds more, and is dropped.
constexpr size_t MostWaitingBytes = 2 * MaxMessageSize;
/// The same for all the connections of one address together.
constexpr size_t MostWaitingBytesOfAnAddress = 4 * MaxMessageSize;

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
                           [state](const ENetAddress& sender, ByteView) {
                               if (sender.host != state->server.host || sender.port != state->server.port)
                                   state->Report({.kind = Event::Kind::StrayDatagram});
                               return true;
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
    struct Connection {
        /// Tells this connection from a later one in the same slot.
        uint64_t serial = 0;
        uint32_t address = 0;
        /// As text, as the owner hears of it.
        std::string text;
        SteadyClock::time_point lastHeard;
    };

    State(Settings givenSettings, Handler givenHandler, const ENetAddress& address)
        : settings(std::move(givenSettings)),
          handler(std::move(givenHandler)),
          host(&address, std::clamp<size_t>(settings.connections, 1, MaxConnections)) {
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
            connections[&peer] = {.serial = ++lastSerial,
                                  .address = peer.address.host,
                                  .text = AddressOf(peer.address),
                                  .lastHeard = SteadyClock::now()};
            UdpHost::KeepAlive(peer, Link::Settings().pingMilliseconds);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            Forget(peer);
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            const auto found = connections.find(&peer);
            if (found == connections.end()) return;
            found->second.lastHeard = SteadyClock::now();
            handler({event.packet->data, event.packet->dataLength}, SenderOf(peer, found->second));
        }
    }

    /// Before ENet reads a datagram: a request for a connection takes a place in the table, so an address may have only
    /// a few of them under way, and a full table makes room for it.
    bool Admit(const ENetAddress& sender, ByteView datagram) {
        const auto connectId = UdpHost::ConnectIdOf(datagram);
        if (!connectId) return true;
        const std::span peers(host.Host().peers, host.Host().peerCount);
        int halfOpen = 0;
        bool room = false;
        for (ENetPeer& peer : peers) {
            if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
                room = true;
            } else if (peer.address.host == sender.host) {
                // ENet ignores a request that it has already taken, whether or not the connection is complete.
                if (peer.address.port == sender.port && peer.connectID == *connectId) return true;
                if (!connections.contains(&peer)) ++halfOpen;
            }
        }
        if (halfOpen >= HalfOpenPerAddress) {
            if (settings.onRejected)
                settings.onRejected(AddressOf(sender),
                                    fmt::format("it has {} connections under way, the most it may", halfOpen));
            return false;
        }
        if (!room) MakeRoom(peers);
        return true;
    }

    /// Lets go of a connection that is still under way, which can only be a flood's, or else of the one that has been
    /// idle the longest.
    void MakeRoom(std::span<ENetPeer> peers) {
        // Taken in turn from where the last one was, so that the place just given to a newcomer, whose handshake is
        // under way too, is the last to go rather than the next.
        for (size_t step = 0; step < peers.size(); ++step) {
            const size_t at = (nextToLetGo + step) % peers.size();
            ENetPeer& peer = peers[at];
            if (peer.state != ENET_PEER_STATE_DISCONNECTED && !connections.contains(&peer)) {
                nextToLetGo = (at + 1) % peers.size();
                return enet_peer_reset(&peer);
            }
        }
        const auto idlest =
            std::ranges::min_element(connections, {}, [](const auto& entry) { return entry.second.lastHeard; });
        if (idlest == connections.end()) return;
        ENetPeer& peer = *idlest->first;
        const auto idle =
            std::chrono::duration_cast<std::chrono::seconds>(SteadyClock::now() - idlest->second.lastHeard);
        Drop(peer, fmt::format("its connection idle for {} s made room for another, all {} being taken", idle.count(),
                               peers.size()));
    }

    void TurnAway(ENetPeer& peer, uint32_t code, std::string_view why) {
        // Told first, so that whoever hears of the refusal finds it told.
        if (settings.onRejected) settings.onRejected(AddressOf(peer.address), why);
        enet_peer_disconnect_now(&peer, code);
    }

    void Drop(ENetPeer& peer, std::string_view why) {
        if (settings.onRejected) settings.onRejected(AddressOf(peer.address), why);
        Forget(peer);
        enet_peer_disconnect_now(&peer, 0);
    }

    // ENet has reset the peer by the time that it tells of the loss, so its address comes from our own record.
    void Forget(ENetPeer& peer) {
        const auto found = connections.find(&peer);
        if (found == connections.end()) return;
        const auto count = perAddress.find(found->second.address);
        if (--count->second == 0) perAddress.erase(count);
        if (const auto held = waiting.find(found->second.serial); held != waiting.end()) {
            Release(found->second.address, held->second);
            waiting.erase(held);
        }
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

    Sender SenderOf(ENetPeer& peer, const Connection& connection) {
        return {.address = connection.text, .reply = [this, peer = &peer, serial = connection.serial](Bytes reply) {
                    host.Post([this, peer, serial, reply = std::move(reply)] { Send(*peer, serial, reply); });
                }};
    }

    void Send(ENetPeer& peer, uint64_t serial, ByteView reply) {
        const auto found = connections.find(&peer);
        if (found == connections.end() || found->second.serial != serial) return;
        const uint32_t address = found->second.address;
        if (WaitingFor(serial) + reply.size() > MostWaitingBytes) return DropUnread(peer, serial, address);
        // An address that holds too much loses the connection of its that reads the least, which need not be this one:
        // the others behind the same address read what they are sent.
        while (WaitingOf(address) + reply.size() > MostWaitingBytesOfAnAddress) {
            ENetPeer* slowest = &peer;
            uint64_t slowestSerial = serial;
            for (const auto& [other, connection] : connections)
                if (connection.address == address && WaitingFor(connection.serial) > WaitingFor(slowestSerial)) {
                    slowest = other;
                    slowestSerial = connection.serial;
                }
            DropUnread(*slowest, slowestSerial, address);
            if (slowest == &peer) return;
        }
        found->second.lastHeard = SteadyClock::now();
        ENetPacket* packet = UdpHost::Send(peer, reply);
        if (!packet) return;
        waiting[serial] += reply.size();
        waitingOf[address] += reply.size();
        packet->userData = new Sent{this, serial, address};
        packet->freeCallback = [](ENetPacket* released) {
            const std::unique_ptr<Sent> sent(static_cast<Sent*>(released->userData));
            State& listener = *sent->listener;
            const auto counted = listener.waiting.find(sent->serial);
            if (counted == listener.waiting.end()) return;
            counted->second -= released->dataLength;
            listener.Release(sent->address, released->dataLength);
        };
    }

    size_t WaitingFor(uint64_t serial) const {
        const auto found = waiting.find(serial);
        return found == waiting.end() ? 0 : found->second;
    }

    size_t WaitingOf(uint32_t address) const {
        const auto found = waitingOf.find(address);
        return found == waitingOf.end() ? 0 : found->second;
    }

    void DropUnread(ENetPeer& peer, uint64_t serial, uint32_t address) {
        Drop(peer, fmt::format("it does not read what it is sent: {} bytes wait for it, {} for its address",
                               WaitingFor(serial), WaitingOf(address)));
    }

    void Release(uint32_t address, size_t bytes) {
        const auto found = waitingOf.find(address);
        if (found == waitingOf.end()) return;
        found->second -= std::min(found->second, bytes);
        if (found->second == 0) waitingOf.erase(found);
    }

    static std::string AddressOf(const ENetAddress& address) {
        std::array<char, 64> text{};
        if (enet_address_get_host_ip(&address, text.data(), text.size()) != 0) return "an unknown address";
        return text.data();
    }

    /// What a packet in ENet's hands counts against.
    struct Sent {
        State* listener;
        uint64_t serial;
        uint32_t address;
    };

    Settings settings;
    Handler handler;

    // The thread's own.
    std::unordered_map<ENetPeer*, Connection> connections;
    std::unordered_map<uint32_t, int> perAddress;
    /// The bytes sent to each connection, by its serial, that it has not yet acknowledged.
    std::unordered_map<uint64_t, size_t> waiting;
    /// The same for each address.
    std::unordered_map<uint32_t, size_t> waitingOf;
    uint64_t lastSerial = 0;
    SteadyClock::time_point nextIdleCheck;
    /// Where `MakeRoom` looks first for a connection under way.
    size_t nextToLetGo = 0;

    /// Last, so that its thread ends before anything else goes.
    UdpHost host;
};

LinkListener::LinkListener(Settings settings, Handler handler) {
    const ENetAddress address = UdpHost::Resolve(settings.endpoint);
    _state = std::make_unique<State>(std::move(settings), std::move(handler), address);
    _port = _state->host.Host().address.port;
    State* state = _state.get();
    _state->host.Start(
        {.event = [state](const ENetEvent& event) { state->Handle(event); },
         .tick = [state] { state->DropIdle(); },
         .datagram = [state](const ENetAddress& sender, ByteView datagram) { return state->Admit(sender, datagram); }});
}

LinkListener::~LinkListener() = default;

} // namespace mt
