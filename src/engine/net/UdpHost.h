#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <enet/enet.h>

#include "engine/net/Link.h"
#include "engine/platform/Descriptor.h"

// Private to this folder.

namespace mt {

/// An ENet host served by a thread of its own, so that links stay alive whatever the main thread does. All callbacks
/// and posted jobs run on that thread.
class UdpHost {
public:
    struct Callbacks {
        std::function<void(const ENetEvent&)> event;
        /// A few times a second at least.
        std::function<void()> tick = [] {};
        /// For every datagram, before ENet reads it: false keeps ENet from reading it.
        std::function<bool(const ENetAddress& sender, ByteView datagram)> datagram = [](const ENetAddress&, ByteView) {
            return true;
        };
    };

    /// Throws `NetworkError`. Without an address it only connects outward.
    UdpHost(const ENetAddress* address, size_t peerLimit);
    ~UdpHost();

    void Start(Callbacks callbacks);
    /// Lets what was sent arrive, briefly, takes leave of the peers and ends the thread.
    void Stop();
    void Post(std::function<void()> job);
    ENetHost& Host() const { return *_host; }

    static ENetAddress Resolve(const Endpoint& endpoint);
    /// The packet, which ENet releases once the peer has acknowledged it or is gone; nothing when it was not sent.
    static ENetPacket* Send(ENetPeer& peer, ByteView message);
    /// Whether the datagram asks for a connection that ENet would take, and then with which id, as
    /// `ENetPeer::connectID` holds it.
    static std::optional<uint32_t> ConnectIdOf(ByteView datagram);
    static void KeepAlive(ENetPeer& peer, int pingMilliseconds);

private:
    void Run(const std::stop_token& stop);
    void Serve(int waitMilliseconds);
    void TakeLeave();

    Descriptor _wake;
    ENetHost* _host = nullptr;
    Callbacks _callbacks;
    std::mutex _mutex;
    std::vector<std::function<void()>> _jobs;
    std::jthread _thread;
};

} // namespace mt
