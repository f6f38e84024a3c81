/*
 * Runs the game against a local web server that stands in for the promotion service, and checks
 * when a banner shows, what is reported and that bad answers do not hold up the start. The fixture
 * has to write the server's address into the settings and store the accepted policy version before
 * a test creates its game. The handlers run on the server's threads, so the answer and the
 * reported events are shared under a mutex and the counters are atomic.
 */
#include "actors/stats/SharedLogicPlayerStats.h"
#include "app/SceneLoader.h"
#include "engine/base/Resources.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Bitmap.h"
#include "services/platform/BannerController.h"
#include "support/Game.h"
#include "support/WebServer.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

class Banners : public testing::Test {
protected:
    Banners() {
        web.Get("/CrossPromo/GetPlacements/", [this](auto&, auto& response) {
            // Waits in short steps and reads the limit anew each time, so a test that sets it to 0
            // also frees a request already waiting. The lock is taken only afterwards, or a
            // stalled request would block the test.
            for (int waited = 0; waited < stallMs; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::scoped_lock lock(mutex);
            response.set_content(list, "application/json");
        });
        // The picture is encoded once, when the handler is made. The count of downloads tells a
        // picture from the cache apart from one fetched again.
        web.Get("/good.png", [this, file = Bitmap({160, 90}, {30, 120, 160, 255}).EncodePng()](auto&, auto& response) {
            ++downloads;
            response.set_content(std::string(AsText(file)), "image/png");
        });
        web.Get("/wide.png", [file = Bitmap({5000, 1}).EncodePng()](auto&, auto& response) {
            response.set_content(std::string(AsText(file)), "image/png");
        });
        web.Post("/CrossPromo/SendEvent", [this](auto& request, auto&) {
            const Json event = Json::Parse(request.body, "event");
            const std::scoped_lock lock(mutex);
            events.push_back(fmt::format("{} {}", event["$type"].AsInteger(), event["placementId"].AsText()));
        });
        address = web.Start();
        Json settings = Resources::ParseJson("Configs/Settings");
        // The address ends in a slash, which the setting goes without, while the picture addresses
        // are built by adding to it.
        settings.Set("promoServerUrl", address.substr(0, address.size() - 1));
        Resources::Provide("Configs/Settings", settings.ToText());
        // With the current version stored as accepted, the game passes through the policy's scene
        // by itself, as for a returning player.
        Preferences::SetInt("PrivacyPolicyVersion",
                            Resources::ParseJson("Configs/PrivacyPolicy")["Version"].AsInteger());
        list = Offering(address + "good.png");
    }

    // One picture serves two placements, at a death and at launch, with click addresses of
    // different kinds. The doubled braces are single ones once formatted.
    static std::string Offering(const std::string& picture) {
        return fmt::format(R"([{{"elementId": "Player_death", "contentUrl": "{0}", "clickUrl": "mailto:a@b.example"}},
            {{"elementId": "Game_launch", "contentType": 1, "contentUrl": "{0}", "clickUrl": "https://b.example/"}}])",
                           picture);
    }

    std::vector<std::string> Reported() {
        const std::scoped_lock lock(mutex);
        return events;
    }

    static bool IsShowing() { return BannerController::Instance()->IsShowing(); }

    std::mutex mutex;
    std::string address, list;
    std::vector<std::string> events;
    std::atomic<int> downloads = 0;
    std::atomic<int> stallMs = 0;
    // Declared last so that it is destroyed first: its handlers use the mutex, the list and the
    // counters above, which must still exist while it shuts down.
    WebServer web;
};

TEST_F(Banners, ShowAtLaunchFromTheCacheAndReport) {
    Game game({.scene = "PrivacyPolicy", .arrives = false});
    game.WaitUntil([&] { return Reported().size() == 1; });
    Shot("banner");
    game.Tap("Banner/Picture");
    game.WaitUntil([&] { return Reported().size() == 2; });
    // The first event is sent when the banner shows, with type 1, and the second when it is
    // tapped, with type 0.
    EXPECT_THAT(Reported(), ElementsAre("1 Game_launch", "0 Game_launch"));
    EXPECT_THAT(OpenedUrls(), ElementsAre("https://b.example/"));
    game.Restart();
    game.WaitUntil(IsShowing);
    // The restart shows the banner again without another download.
    EXPECT_EQ(downloads.load(), 1);
    game.Tap("Banner/Close");
    game.WaitForArrival();
}

TEST_F(Banners, ASlowServerStillHasItsBannerShownToAReturningPlayer) {
    stallMs = 3000;
    Game game({.scene = "PrivacyPolicy", .arrives = false});
    game.WaitUntil(IsShowing, 12);
    EXPECT_EQ(Scene::ActiveName(), "PrivacyPolicy");
    game.Tap("Banner/Close");
    game.WaitForArrival();
}

TEST_F(Banners, ABadServerNeverHoldsUpTheStart) {
    stallMs = 10'000;
    Game game({.scene = "PrivacyPolicy", .arrives = false});
    // No longer than the request's time-out, in real time: frames here take less.
    game.WaitUntil([] { return Scene::ActiveName() != "PrivacyPolicy"; }, 15);
    stallMs = 0;
    const auto leaves = [&] { game.WaitUntil([] { return Scene::ActiveName() != "PrivacyPolicy"; }, 2.5f); };
    // In turn: text that is not JSON, JSON of the wrong shape, a file address, a port where
    // nothing answers, a picture 5000 wide, and an address that yields JSON in place of a picture.
    for (const std::string& answer : {std::string("<html>"), std::string("[1]"), Offering("file:///etc/passwd"),
                                      Offering("http://127.0.0.1:1/dead.png"), Offering(address + "wide.png"),
                                      Offering(address + "CrossPromo/GetPlacements/")}) {
        std::unique_lock lock(mutex);
        list = answer;
        // The handler needs this lock to answer, so it must be free before the restart sends its
        // request.
        lock.unlock();
        game.Restart();
        leaves();
    }
    // None of the answers led to a banner, so not even a showing was reported.
    EXPECT_THAT(Reported(), testing::IsEmpty());
}

TEST_F(Banners, ADeathAfterAFullReloadShowsOne) {
    Game game;
    BannerController::Instance();
    SceneLoader::FullReload();
    game.WaitForArrival();
    SharedLogicPlayerStats::PlayerStats->Get()->HeroDie();
    game.WaitUntil(IsShowing);
    // The click address of this placement is a mail address. The tap closes the banner, but
    // nothing is opened, and the way back from death is there beneath it.
    game.Tap("Banner/Picture");
    EXPECT_FALSE(IsShowing());
    EXPECT_THAT(OpenedUrls(), testing::IsEmpty());
    game.Aim("Free/Button");
}

} // namespace
} // namespace mt::test
