/*
 * SDL events are pushed by hand into a window on the offscreen driver, and the tests look at what
 * reaches Input, the main loop and the preferences. Diarist writes down pauses and quits, so that
 * the order of a game's life can be compared as a list. Some tests set environment variables that
 * SDL or the X library reads, and they do so before the window or the folder is made.
 */
#include <csignal>

#include <SDL.h>

#include "engine/desktop/MainLoop.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "support/Driver.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The event only waits in SDL's queue until the window polls it.
void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = Uint8(what)}};
    SDL_PushEvent(&event);
}

void Push(SDL_Event event) { SDL_PushEvent(&event); }

/// A window like the player's, on a driver that needs no display.
WindowOptions Unseen() {
    // SDL picks its video driver when video starts, so this has to be set before a window is made
    // from the options.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return {.size = {200, 100}};
}

// The diary must be set as the component is added, since the callbacks write to it unasked. Each
// quit also raises a stored number, which shows whether quitting saved it.
class Diarist : public Component {
public:
    std::vector<std::string>* diary = nullptr;

private:
    void OnPause(bool paused) override { diary->emplace_back(paused ? "pause" : "resume"); }
    void OnQuit() override {
        diary->emplace_back("quit");
        Preferences::SetInt("quits", Preferences::GetInt("quits") + 1);
    }
};

TEST(Window, FitsWithItsFrameInTheWorkArea) {
    // Wanted, work area, frame: what opens.
    const std::array<std::array<IVec2, 4>, 4> cases{{
        {IVec2(1280, 720), IVec2(1280, 720), IVec2(0, 20), IVec2(1244, 700)},
        {IVec2(1280, 720), IVec2(1280, 696), IVec2(2, 24), IVec2(1194, 672)},
        {IVec2(1280, 720), IVec2(1920, 1050), IVec2(2, 30), IVec2(1280, 720)},
        {IVec2(2560, 1440), IVec2(1920, 1080), IVec2(0, 0), IVec2(1920, 1080)},
    }};
    // A window that does not fit shrinks in its own proportions: 720 of height less a frame of 20
    // leaves 700, and 700 * 1280 / 720 gives a width of 1244.
    for (const auto& [wanted, room, frame, opens] : cases)
        EXPECT_EQ(FitWindow(wanted, room, frame), opens) << room.x << "x" << room.y;
}

TEST(Window, WithoutADisplaySaysSo) {
    // The driver is forced to X11 and then left without a display to connect to.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    EXPECT_THAT(ErrorOf([] { Window window({}); }), HasSubstr("no display"));
}

TEST(Window, FeedsInputFromTheMouseTheScreenAndTheKeys) {
    Window window(Unseen());
    // Polling has to come first: it passes SDL's events on to Input, and BeginFrame then makes
    // them this frame's state.
    const auto frame = [&] {
        window.PollEvents();
        Input::BeginFrame();
    };
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 20, .y = 10}});
    Push({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 77, .x = 0.5f, .y = 0.75f}});
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_0}}});
    frame();
    ASSERT_EQ(Input::Fingers().size(), 2u);
    // Input counts from the bottom left and means the middle of a pixel: x is 20 + 0.5, y is 100 -
    // 10 - 0.5.
    EXPECT_EQ(Input::Fingers()[0].position, Vec2(20.5f, 89.5f));
    // Touches arrive as fractions of the window: 0.5 * 200 is 100, and (1 - 0.75) * 100 is 25.
    EXPECT_EQ(Input::Fingers()[1].position, Vec2(100, 25));
    // SDL's own finger number, 77 here, is replaced by a small one.
    EXPECT_EQ(Input::Fingers()[1].id, 1);
    EXPECT_TRUE(Input::WentDown(Key::Digit0));

    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 20, .y = 10}});
    Push({.motion = {.type = SDL_MOUSEMOTION, .x = 25, .y = 13, .xrel = 5, .yrel = 3}});
    frame();
    // Dragging with the right button looks around. SDL's y grows downwards, so 3 becomes -3, and
    // the finger of the left button stays where it was.
    EXPECT_EQ(Input::LookAxes(), Vec2(5, -3));
    EXPECT_EQ(Input::Fingers()[0].phase, Finger::Phase::Resting);

    // Minimizing has to let go of everything, because the releases may never reach a window that
    // is out of sight.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    frame();
    EXPECT_EQ(Input::Fingers()[0].phase, Finger::Phase::Cancelled);
    EXPECT_FALSE(Input::IsHeld(Key::Digit0));
}

TEST(MainLoop, StandsStillInTheBackgroundAndQuitsOnASignal) {
    MainLoop loop(Unseen());
    std::vector<std::string> diary;
    auto& diarist = Node::Create("Diarist").Add<Diarist>([&](Diarist& it) { it.diary = &diary; });
    // The first frame sends the window to the background, the wait brings it back, and the second
    // frame raises the signal. That gives the six entries expected below.
    Frame::On(Stage::Input).Add(&diarist, [&] {
        diary.emplace_back("frame");
        if (Time::FrameCount() > 1) return void(raise(SIGTERM));
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        // Losing the focus comes last, so the loop finds itself in the background once both events
        // are handled.
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    });
    MainLoop::WhilePaused().Add(&diarist, [&] {
        diary.emplace_back("wait");
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    loop.Run();
    EXPECT_THAT(diary, ElementsAre("frame", "pause", "wait", "resume", "frame", "quit"));
    // The globals are dropped before the number is read, so it has to come from what was stored on
    // quitting.
    ResetGlobals();
    EXPECT_EQ(Preferences::GetInt("quits"), 1);
}

TEST(Driver, ARestartKeepsOnlyWhatWasSavedAndAKillSavesNothing) {
    std::vector<std::string> diary;
    // The function runs again at each restart and builds the scene anew, which is why one child is
    // expected afterwards and not two.
    Driver game([&] { Node::Create("Diarist").Add<Diarist>([&](Diarist& it) { it.diary = &diary; }); });
    game.LeaveFor(60);
    game.Restart(3600);
    EXPECT_EQ(Scene::Top().ChildCount(), 1);
    // The clock counts the time away: 60 s and 3600 s make 3'660'000 ms, and 100 ms more pass in
    // the game.
    EXPECT_EQ(Clock::UnixMilliseconds() - Driver::StartDate, 3'660'100);
    // This is set but not saved before the kill, so the next start still reads the 1 from the
    // earlier quit. The kill also leaves no second "quit" in the diary.
    Preferences::SetInt("quits", 50);
    game.Kill();
    game.Restart();
    EXPECT_EQ(Preferences::GetInt("quits"), 1);
    EXPECT_THAT(diary, ElementsAre("pause", "resume", "quit"));
    // The condition never holds, so the wait gives up, and its message must name the file of the
    // caller.
    EXPECT_THAT(ErrorOf([&] { game.WaitUntil([] { return false; }, 1); }), HasSubstr("DesktopTest.cpp"));
}

// The X library uses a folder for its parsed input tables only where it is there already, and a player may have chosen
// one of their own.
TEST(Window, KeepsInputTablesInAFolderOfItsOwnUnlessTheOneIsChosen) {
    // Neither this folder nor its parent has to exist, as the call makes both.
    const std::filesystem::path folder = TemporaryFolder() / "Cache/Input";
    unsetenv("XCOMPOSECACHE");
    Window::KeepInputTablesIn(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), folder.c_str());

    // With a folder already chosen the call must do nothing at all: the variable stays, and no new
    // folder appears.
    setenv("XCOMPOSECACHE", "/chosen", 1);
    Window::KeepInputTablesIn(TemporaryFolder() / "Other");
    EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), "/chosen");
    EXPECT_FALSE(std::filesystem::exists(TemporaryFolder() / "Other"));
}

} // namespace
} // namespace mt::test
