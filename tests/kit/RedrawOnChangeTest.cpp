#include "core/SharedTime.h"
#include "core/logic/SharedLogicCore.h"
#include "engine/base/Resources.h"
#include "engine/platform/Clock.h"
#include "kit/RedrawOnChange.h"
#include "rules/save/ConcreteSLCreater.h"
#include "support/Driver.h"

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

/// The whole seconds left until a time of the clock, as a countdown of the rules shows them.
int64_t SecondsUntil(int64_t deadline) { return (deadline - SharedTime::GetTicks()) / 1000; }

/// What the countdown showed, and how often it drew.
Global<int64_t> shown;
Global<int> countdownDraws;

class Countdown : public Component {
public:
    int64_t deadline = 0;

private:
    void OnCreate() override { _redraw.Watch(this, &Countdown::Draw).EverySecond(); }
    void Draw() {
        *shown = SecondsUntil(deadline);
        ++*countdownDraws;
    }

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
    EXPECT_EQ(*draws, 4);
    ticker.Destroy();
    game.Frames(2);
    EXPECT_EQ(*draws, 4);
}

TEST_F(RedrawOnChangeTest, IsDeafWhileDisabledAndCatchesUpOnEnable) {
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
        EXPECT_EQ(Events().SubscribedCount<Changed>(), 0);
        on();
        EXPECT_EQ(*draws, before + 1);
        game.Frames(1);
        EXPECT_EQ(*draws, before + 1);
    }
}

TEST_F(RedrawOnChangeTest, ADrawDueWhenTheComponentIsDisabledOrDestroyedNeverComes) {
    Events().PushEvent(Changed{});
    board->SetEnabled(false);
    board->SetEnabled(true);
    const int drawn = *draws;
    game.Frames(1);
    EXPECT_EQ(*draws, drawn) << "the enable drew already";

    Events().PushEvent(Changed{});
    board->Destroy();
    game.Frames(1);
    renamed->Raise();
    Events().PushEvent(Changed{});
    game.Frames(1);
    EXPECT_EQ(*draws, drawn);
    EXPECT_EQ(Events().SubscribedCount<Changed>(), 0);
}

// A countdown shows the right figure in every frame, at any frame rate, though it draws only when that changes, and
// not while it is off.
TEST_F(RedrawOnChangeTest, ACountdownIsRightInEachFrameAndDrawsOnceASecond) {
    for (const int rate : {Driver::FramesPerSecond, 8}) {
        SCOPED_TRACE(rate);
        game.SetFrameRate(rate);
        // From a whole second, so that frames fall on the turns of the seconds, to one, as midnight is.
        Clock::Advance(1000 - SharedTime::GetTicks() % 1000);
        const int64_t deadline = SharedTime::GetTicks() + 4000;
        Ref<Countdown> countdown = Instantiate<Countdown>("Countdown");
        Node& node = countdown->Owner();
        node.SetActive(false);
        countdown->deadline = deadline;
        *countdownDraws = 0;
        node.SetActive(true);
        for (int frame = 0; frame < 3 * rate; ++frame) {
            game.Frames(1);
            ASSERT_EQ(*shown, SecondsUntil(deadline)) << "frame " << frame;
        }
        EXPECT_LE(*countdownDraws, 5);

        node.SetActive(false);
        const int drawn = *countdownDraws;
        game.Seconds(2);
        EXPECT_EQ(*countdownDraws, drawn);
        node.Destroy();
    }
}

} // namespace
} // namespace mt::test
