/*
 * Feeds UdpHost::ConnectIdOf raw datagrams laid out with ENet's own protocol structs and checks
 * which of them yield a connection ID. Request builds one that is accepted, a case alters a copy
 * of it, and BytesOf flattens the result for the call. A refused datagram gives nullopt.
 */
#include <cstring>

#include <enet/protocol.h>

#include "engine/net/UdpHost.h"
#include "support/Test.h"

namespace mt::test {
namespace {

// Packed, so that the command starts right behind the four-byte header; BytesOf copies the struct
// whole, and padding would end up in the datagram.
struct [[gnu::packed]] ConnectDatagram {
    ENetProtocolHeader header;
    ENetProtocolConnect connect;
};

/// A request for a connection as a client sends it, with its time.
ConnectDatagram Request() {
    ConnectDatagram datagram{};
    // The flag shares the 16-bit field with the peer ID: 0x0FFF | 0x8000 gives 0x8FFF. The maximum
    // ID stands for a sender that has no peer yet.
    datagram.header.peerID = ENET_HOST_TO_NET_16(static_cast<uint16_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                                                 static_cast<uint16_t>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME));
    datagram.connect.header.command = static_cast<uint8_t>(ENET_PROTOCOL_COMMAND_CONNECT) |
                                      static_cast<uint8_t>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
    datagram.connect.channelCount = ENET_HOST_TO_NET_32(1);
    // Written without a change of byte order, and the tests expect it back the same way.
    datagram.connect.connectID = 0x12345678;
    return datagram;
}

Bytes BytesOf(const ConnectDatagram& datagram) {
    Bytes bytes(sizeof datagram);
    std::memcpy(bytes.data(), &datagram, sizeof datagram);
    return bytes;
}

TEST(UdpHost, TellsARequestForAConnectionOnlyWhereENetWouldTakeOne) {
    EXPECT_EQ(UdpHost::ConnectIdOf(BytesOf(Request())), 0x12345678u);

    // Without its time the command comes two bytes earlier.
    ConnectDatagram untimed = Request();
    untimed.header.peerID = ENET_HOST_TO_NET_16(static_cast<uint16_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID));
    Bytes shifted = BytesOf(untimed);
    // Bytes 2 and 3 are the sent time, which the header lacks when its flag is clear.
    shifted.erase(shifted.begin() + 2, shifted.begin() + 4);
    EXPECT_EQ(UdpHost::ConnectIdOf(shifted), 0x12345678u);

    // Each change spoils one property of an accepted request. For instance 0x8000 | 5 keeps the
    // time flag but addresses peer 5, and 256 channels is one more than ENet's limit of 255.
    const struct {
        const char* what;
        void (*change)(ConnectDatagram&);
    } refused[] = {
        {"to a peer that exists", [](ConnectDatagram& d) { d.header.peerID = ENET_HOST_TO_NET_16(0x8000 | 5); }},
        {"compressed",
         [](ConnectDatagram& d) {
             d.header.peerID = ENET_HOST_TO_NET_16(static_cast<uint16_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                                                   static_cast<uint16_t>(ENET_PROTOCOL_HEADER_FLAG_COMPRESSED));
         }},
        {"no channel", [](ConnectDatagram& d) { d.connect.channelCount = 0; }},
        {"too many channels", [](ConnectDatagram& d) { d.connect.channelCount = ENET_HOST_TO_NET_32(256); }},
        {"another command",
         [](ConnectDatagram& d) { d.connect.header.command = static_cast<uint8_t>(ENET_PROTOCOL_COMMAND_PING); }},
    };
    for (const auto& [what, change] : refused) {
        ConnectDatagram datagram = Request();
        change(datagram);
        EXPECT_EQ(UdpHost::ConnectIdOf(BytesOf(datagram)), std::nullopt) << what;
    }

    // Cut anywhere, it is nothing, and nothing past its end is read.
    const Bytes whole = BytesOf(Request());
    // Every prefix, from the empty one on, is copied to a buffer of exactly its length, so a read
    // too far leaves the buffer instead of finding the rest of the request.
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_EQ(UdpHost::ConnectIdOf(Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size))),
                  std::nullopt)
            << size;
}

} // namespace
} // namespace mt::test
