/*
 * Runs Verify against a local web server, and once against an address where no server is expected.
 * Outcome steps frames until the JsonLoaded event reports, since the fetch needs both frames and
 * time to finish. The first fetch begins without StartVerify, so the server address has to be set
 * before Instance is called.
 */
#include "engine/net/Http.h"
#include "services/platform/Verify.h"
#include "support/Test.h"
#include "support/WebServer.h"

namespace mt::test {
namespace {

/// Runs frames until a fetch has ended, and tells whether it succeeded.
bool Outcome() {
    const Tracked listener;
    std::optional<bool> outcome;
    Verify::OnJsonLoaded->Add(&listener, [&](bool loaded) { outcome = loaded; });
    for (int frame = 0; !outcome && frame < 3000; ++frame) {
        Frame::Step(0.01f);
        Http::Wait(10);
    }
    // Throws if all 3000 frames pass without an event, so a fetch that hangs fails the test.
    return outcome.value();
}

TEST(ServerList, LoadsAtStartAndOutlastsBadAnswers) {
    const std::string answers[] = {
        R"({"News": 1, "Versions": {"Android": {"Current": [1, 4]}}, "Servers": {"Bundles": {"JsonDict": {
            "Primary": {"IPAdress": "10.0.0.1", "Port": 80, "Zone": "eu"}, "Secondary": {"Port": 81}}}}})",
        "<html>", R"({"Servers": {}, "Versions": {"iOS": {"Current": "new"}}})"};
    std::atomic<size_t> asked = 0;
    WebServer web;
    web.Get("/RaftConfig", [&](auto&, auto& response) { response.set_content(answers[asked++], "text/plain"); });
    UseConfigServer(web.Start());
    const auto verify = Verify::Instance();

    ASSERT_TRUE(Outcome());
    // The count of requests also indexes the answers, so a new fetch starts only while an answer
    // is left: the good one first, then two bad ones.
    while (asked < std::size(answers)) {
        verify->StartVerify();
        ASSERT_FALSE(Outcome());
    }
    // The two bad answers must leave the values from the first one in place.
    EXPECT_TRUE(verify->JsonLoaded);
    EXPECT_EQ(verify->PrimaryBundleServer().IPAdress, "10.0.0.1");
    EXPECT_EQ(verify->SecondaryBundleServer().Port, 81);
    EXPECT_THAT(verify->SupportedAppVersions().Current, testing::ElementsAre(1, 4));
    EXPECT_THROW(verify->PrimaryRatingServer(), Error);
}

TEST(ServerList, FailsCleanlyWithoutAServer) {
    UseConfigServer("http://127.0.0.1:1");
    const auto verify = Verify::Instance();
    EXPECT_FALSE(Outcome());
    EXPECT_FALSE(verify->JsonLoaded);
    EXPECT_THROW(verify->SupportedAppVersions(), Error);
}

} // namespace
} // namespace mt::test
