/*
 * Serves one ENet host from a dedicated thread, so that after `Start` the ENet service loop runs
 * there alone. Other threads hand work over through a job list under a mutex and an eventfd that
 * cuts the thread's wait short. Each round runs the waiting jobs, drains ENet's events into the
 * callbacks and then ticks. Stopping runs one last round, gives unacknowledged data a short while
 * to arrive, and disconnects the peers.
 */
#include "engine/net/UdpHost.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <enet/protocol.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace mt {
namespace {

constexpr int IdleMilliseconds = 20;
constexpr auto LongestLeaveTaking = std::chrono::milliseconds(250);
constexpr int SilenceBeforeDoubt = 5'000;
constexpr int SilenceBeforeLoss = 10'000;

// ENet's datagram hook has no room for a pointer of ours.
thread_local const UdpHost::Callbacks* threadCallbacks = nullptr;

/// ENet says only that it failed, so the port is tried again here to learn why.
std::string WhyNotOpened(const ENetAddress& address) {
    std::array<char, 64> text{};
    enet_address_get_host_ip(&address, text.data(), text.size());
    const int number = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (number < 0) return fmt::format("cannot open a UDP socket: {}", std::generic_category().message(errno));
    sockaddr_in where{.sin_family = AF_INET, .sin_port = htons(address.port), .sin_addr = {.s_addr = address.host}};
    const int bound = bind(number, reinterpret_cast<const sockaddr*>(&where), sizeof where);
    // Saved before `close`, which may overwrite `errno`.
    const int error = errno;
    close(number);
    if (bound == 0) return fmt::format("cannot open UDP port {} on {}", address.port, text.data());
    if (error == EADDRNOTAVAIL) return fmt::format("{} is not an address of this machine", text.data());
    if (error == EADDRINUSE) return fmt::format("UDP port {} on {} is already in use", address.port, text.data());
    return fmt::format("cannot open UDP port {} on {}: {}", address.port, text.data(),
                       std::generic_category().message(error));
}

} // namespace

// Non-blocking, so that `Serve` can read the counter on every round, even when nobody has written
// to it.
UdpHost::UdpHost(const ENetAddress* address, size_t peerLimit) : _wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    [[maybe_unused]] static const int initialised = enet_initialize();
    _host = enet_host_create(address, peerLimit, /*channelLimit=*/1, 0, 0);
    if (!_host) throw NetworkError("{}", address ? WhyNotOpened(*address) : "cannot open a UDP socket");
    _host->maximumPacketSize = MaxMessageSize;
    _host->maximumWaitingData = 2 * MaxMessageSize;
    // ENet takes a plain function pointer, so the lambda captures nothing and finds its callbacks
    // through the thread-local. To ENet, 1 means the datagram is already dealt with, 0 that it
    // should read it.
    _host->intercept = [](ENetHost* host, ENetEvent*) {
        const bool read =
            threadCallbacks->datagram(host->receivedAddress, {host->receivedData, host->receivedDataLength});
        return read ? 0 : 1;
    };
}

UdpHost::~UdpHost() {
    // The thread uses `_host` until it is joined, so it has to end before the host is destroyed.
    Stop();
    enet_host_destroy(_host);
}

void UdpHost::Start(Callbacks callbacks) {
    _callbacks = std::move(callbacks);
    _thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void UdpHost::Stop() {
    if (!_thread.joinable()) return;
    // Requested before the wake-up: the other way round, the thread could use up the wake-up, see
    // no stop and wait once more.
    _thread.request_stop();
    eventfd_write(_wake.Number(), 1);
    _thread.join();
}

void UdpHost::Post(std::function<void()> job) {
    const std::scoped_lock lock(_mutex);
    _jobs.push_back(std::move(job));
    eventfd_write(_wake.Number(), 1);
}

ENetAddress UdpHost::Resolve(const Endpoint& endpoint) {
    ENetAddress address{.port = endpoint.port};
    if (enet_address_set_host(&address, endpoint.address.c_str()) != 0)
        throw NetworkError("cannot find the address \"{}\"", endpoint.address);
    return address;
}

ENetPacket* UdpHost::Send(ENetPeer& peer, ByteView message) {
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet owns the packet only once it is queued; after a failed send it is still ours to free.
    if (packet && enet_peer_send(&peer, 0, packet) != 0) {
        enet_packet_destroy(packet);
        return nullptr;
    }
    return packet;
}

std::optional<uint32_t> UdpHost::ConnectIdOf(ByteView datagram) {
    // As ENet reads it: the header, with the time only when its flag says so, and the connection's first command.
    if (datagram.size() < sizeof(uint16_t)) return std::nullopt;
    uint16_t peerId = 0;
    std::memcpy(&peerId, datagram.data(), sizeof peerId);
    peerId = ENET_NET_TO_HOST_16(peerId);
    if ((peerId & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) return std::nullopt;
    // ENet takes a request only from a datagram addressed to no peer yet, and with a number of channels it can open;
    // anything else it throws away, so it must not count as a request here either.
    const auto peerBits = static_cast<uint16_t>(~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK));
    if ((peerId & peerBits) != ENET_PROTOCOL_MAXIMUM_PEER_ID) return std::nullopt;
    // Four bytes with the time, two without. The connect command takes 48, so a timed request
    // needs at least 52 bytes.
    const size_t headerSize =
        (peerId & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader) : sizeof(uint16_t);
    ENetProtocolConnect connect{};
    if (datagram.size() < headerSize + sizeof connect) return std::nullopt;
    std::memcpy(&connect, datagram.data() + headerSize, sizeof connect);
    if ((connect.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return std::nullopt;
    const uint32_t channels = ENET_NET_TO_HOST_32(connect.channelCount);
    if (channels < ENET_PROTOCOL_MINIMUM_CHANNEL_COUNT || channels > ENET_PROTOCOL_MAXIMUM_CHANNEL_COUNT)
        return std::nullopt;
    // As ENet keeps it in a peer, which is in the order of the wire.
    return uint32_t{connect.connectID};
}

void UdpHost::KeepAlive(ENetPeer& peer, int pingMilliseconds) {
    enet_peer_ping_interval(&peer, pingMilliseconds);
    // The 0 keeps ENet's default retry limit. With data unacknowledged, a peer may be dropped
    // after 5 seconds if the retries have also run out, and after 10 regardless.
    enet_peer_timeout(&peer, 0, SilenceBeforeDoubt, SilenceBeforeLoss);
}

void UdpHost::Run(const std::stop_token& stop) {
    // Must be set on this thread before the first `Serve`, since the datagram hook reads it from
    // inside `enet_host_service`.
    threadCallbacks = &_callbacks;
    while (!stop.stop_requested()) {
        Serve(IdleMilliseconds);
        Guarded(_callbacks.tick);
    }
    Serve(0);
    TakeLeave();
}

void UdpHost::Serve(int waitMilliseconds) {
    std::array<pollfd, 2> sources{{{.fd = _host->socket, .events = POLLIN}, {.fd = _wake.Number(), .events = POLLIN}}};
    poll(sources.data(), sources.size(), waitMilliseconds);
    eventfd_t wakes = 0;
    // Reset before the jobs are taken: a job posted in between leaves the counter set, so the next
    // poll returns at once.
    eventfd_read(_wake.Number(), &wakes);

    std::unique_lock lock(_mutex);
    // Taken out under the lock but run without it, so a job may itself call `Post` without
    // deadlock.
    const auto jobs = std::exchange(_jobs, {});
    lock.unlock();
    for (const auto& job : jobs) Guarded(job);

    for (ENetEvent event; enet_host_service(_host, &event, 0) > 0;) {
        Guarded([&] { _callbacks.event(event); });
        // The packet lives only as long as the event callback, which must copy whatever it wants
        // to keep.
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
}

void UdpHost::TakeLeave() {
    const std::span peers(_host->peers, _host->peerCount);
    const auto isSending = [](ENetPeer& peer) {
        return peer.state == ENET_PEER_STATE_CONNECTED && peer.reliableDataInTransit > 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + LongestLeaveTaking;
    while (std::ranges::any_of(peers, isSending) && std::chrono::steady_clock::now() < deadline) Serve(1);
    // Notifies each connected peer at once and raises no local event, so the event callback hears
    // nothing of these disconnections.
    for (ENetPeer& peer : peers) enet_peer_disconnect_now(&peer, 0);
}

} // namespace mt
