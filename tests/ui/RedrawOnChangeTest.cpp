/*
 * Checks when a component that uses `RedrawOnChange` draws: at once when enabled, then at most
 * once a frame however many changes came, and not while disabled or after its end. A board listens
 * to a signal and an event, and a countdown to the clock. Both record their draws in globals,
 * which the tests compare before and after running frames.
 */
#include "core/SharedTime.h"
#include "core/logic/SharedLogicCore.h"
#include "engine/base/Resources.h"
#include "rules/save/ConcreteSLCreater.h"
#include "support/Driver.h"
#include "ui/RedrawOnChange.h"

namespace mt::test {
namespace {

struct Changed {};

Global<Signal<>> renamed;
/// The boards' draws, counted where a destroyed board cannot take them back.
Global<int> draws;

class Board : public Component {
    void OnCreate() override { _redraw.Watch(this, &Board::Draw).On(renamed).On<Changed>(); }
    void Draw() { ++*draws; }

    RedrawOnChange _redraw;
};

/// Counts down, and so draws at each second of the clock: the seconds that it drew in.
Global<std::vector<int64_t>> ticks;

class Countdown : public Component {
    void OnCreate() override { _redraw.Watch(this, &Countdown::Draw).EverySecond(); }
    // Whole seconds, from ticks in milliseconds: 2,999 gives 2 and 3,000 gives 3.
    void Draw() { ticks->push_back(SharedTime::GetTicks() / 1000); }

    RedrawOnChange _redraw;
};

/// Changes what the board shows twice in each of its frame steps.
class Ticker : public Component {
    void OnFrame() override {
        Events().PushEvent(Changed{});
        renamed->Raise();
    }
};

class RedrawOnChangeTest : public testing::Test {
protected:
    // The setup registers the components and provides their content, so `game` must be declared
    // before `board`, which is instantiated from them.
    Driver game{[] {
        RegisterComponents<Board, Ticker, Countdown>();
        Resources::Provide("Board", R"({"components": {"Board": {}}})");
        Resources::Provide("Ticker", R"({"components": {"Ticker": {}}})");
        Resources::Provide("Countdown", R"({"components": {"Countdown": {}}})");
        SetCurrentGame(std::make_shared<SharedLogicCore>(ConcreteSLCreater::Registry()));
    }};
    Ref<Board> board = Instantiate<Board>("Board");
};

TEST_F(RedrawOnChangeTest, DrawsOnEnableAndOnceAFrameForAnyNumberOfChanges) {
    EXPECT_EQ(*draws, 1);
    game.Frames(1);
    EXPECT_EQ(*draws, 1) << "nothing changed";

    renamed->Raise();
    // Three changes from both sources stand for one draw, which waits for the next frame.
    Events().PushEvent(Changed{});
    renamed->Raise();
    EXPECT_EQ(*draws, 1) << "not inside the change";
    game.Frames(1);
    EXPECT_EQ(*draws, 2);
    game.Frames(2);
    EXPECT_EQ(*draws, 2);
}

TEST_F(RedrawOnChangeTest, ChangesInAFramesStepsAreDrawnInThatFrame) {
    Node& ticker = Instantiate("Ticker");
    game.Frames(3);
    // One draw on creation and one in each of three frames, although the ticker made six changes.
    EXPECT_EQ(*draws, 4);
    ticker.Destroy();
    game.Frames(2);
    EXPECT_EQ(*draws, 4);
}

TEST_F(RedrawOnChangeTest, IsDeafWhileDisabledAndCatchesUpOnEnable) {
    // Disabling the component and deactivating its node must act alike. Both rounds use the same
    // board, so the count is read anew in each.
    for (const auto& [name, off, on] :
         std::vector<std::tuple<std::string, std::function<void()>, std::function<void()>>>{
             {"the component", [this] { board->SetEnabled(false); }, [this] { board->SetEnabled(true); }},
             {"its node", [this] { board->Owner().SetActive(false); }, [this] { board->Owner().SetActive(true); }}}) {
        SCOPED_TRACE(name);
        const int before = *draws;
        off();
        renamed->Raise();
        Events().PushEvent(Changed{});
        game.Frames(2);
        EXPECT_EQ(*draws, before);
        // The board has dropped its subscription, and does not merely ignore the event.
        EXPECT_EQ(Events().SubscribedCount<Changed>(), 0);
        on();
        // The catching up happens inside the enabling, before any frame runs. The next frame adds
        // nothing, so the missed changes were not queued.
        EXPECT_EQ(*draws, before + 1);
        game.Frames(1);
        EXPECT_EQ(*draws, before + 1);
    }
}

TEST_F(RedrawOnChangeTest, ADrawDueWhenTheComponentIsDisabledOrDestroyedNeverComes) {
    // The change leaves a draw due, and no frame runs before the board is switched off and on.
    // Enabling draws by itself, so the frame after it must not draw a second time.
    Events().PushEvent(Changed{});
    board->SetEnabled(false);
    board->SetEnabled(true);
    const int drawn = *draws;
    game.Frames(1);
    EXPECT_EQ(*draws, drawn) << "the enable drew already";

    // This time the board is destroyed with a draw due. Neither that draw nor later changes may
    // reach it.
    Events().PushEvent(Changed{});
    board->Destroy();
    game.Frames(1);
    renamed->Raise();
    Events().PushEvent(Changed{});
    game.Frames(1);
    EXPECT_EQ(*draws, drawn);
    EXPECT_EQ(Events().SubscribedCount<Changed>(), 0);
}

// A countdown's figure is drawn in the frame in which its second turns, at any frame rate, and not while it is off.
TEST_F(RedrawOnChangeTest, ACountdownDrawsInEachFrameInWhichTheSecondTurns) {
    for (const int rate : {Driver::FramesPerSecond, 8}) {
        SCOPED_TRACE(rate);
        game.SetFrameRate(rate);
        // The record is shared by both rounds, so the second must not start with the draws of the
        // first.
        ticks->clear();
        Ref<Countdown> countdown = Instantiate<Countdown>("Countdown");
        const int64_t first = SharedTime::GetTicks() / 1000;
        // Three seconds of frames: at a rate of 8, that is 24 frames of 125 ms. The check in each
        // frame catches a draw that comes even one frame late.
        for (int frame = 0; frame < 3 * rate; ++frame) {
            game.Frames(1);
            EXPECT_EQ(ticks->back(), SharedTime::GetTicks() / 1000) << "a second went by undrawn";
        }
        // One draw on creation and one for each of the three seconds that turned; more would mean
        // draws within a second.
        EXPECT_EQ(ticks->size(), 4u);
        EXPECT_EQ(ticks->back(), first + 3);

        countdown->Owner().SetActive(false);
        game.Seconds(2);
        EXPECT_EQ(ticks->size(), 4u);
        countdown->Owner().Destroy();
    }
}

} // namespace
} // namespace mt::test
