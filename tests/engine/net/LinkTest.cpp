#include "engine/net/Link.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using namespace std::chrono_literals;

std::optional<Link::Event> Await(Link& link, Link::Event::Kind kind) {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end)
        if (auto event = link.Poll(10ms); event && event->kind == kind) return event;
    return std::nullopt;
}

// A large message is seen coming before it is whole, and a small one never is: that it comes in parts is what tells a
// server that answers slowly from one that does not answer.
TEST(Link, TellsOfTheFirstPartsOfALargeMessage) {
    LinkListener listener({.endpoint = {.port = 0}}, [](ByteView asked, const LinkListener::Sender& sender) {
        sender.reply(Bytes((size_t{asked[0]} << 20) + 1000, 7));
    });
    Link link({});
    link.Connect({.port = listener.Port()});
    ASSERT_TRUE(Await(link, Link::Event::Kind::Connected));
    for (const uint8_t mebibytes : {0, 3}) {
        const auto sent = std::chrono::steady_clock::now();
        link.Send({mebibytes});
        const auto answer = Await(link, Link::Event::Kind::Message);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->message.size(), (size_t{mebibytes} << 20) + 1000);
        EXPECT_EQ(link.LastPartArrival() > sent, mebibytes > 0);
    }
}

} // namespace
} // namespace mt::test
