/*
 * Tests coroutines run by components: nesting, waiting, failing, and being ended from inside or
 * outside. Start runs a routine up to its first wait and frames resume it from there, so the
 * expected strings show which step each frame reached. The last tests cover tweens and repeated
 * calls, which also end with their owner, and the limits on frame time.
 */
#include "engine/scene/Probe.h"

namespace mt::test {
namespace {

struct Bell : Component {
    // The text is taken by value, so the coroutine's frame owns it across every wait.
    Routine Ring(std::string sound, int times) {
        for (; times > 0; --times) {
            heard += sound;
            co_await Seconds(0.25f);
        }
    }

    Routine Peal() {
        co_await Ring("a", 2);
        co_await EndOfFrame();
        heard += "|";
        co_await Ring("b", 1);
        co_await Crack();
        heard += "unreached";
    }

    Routine Crack() {
        co_await NextFrame();
        throw Error("cracked");
    }

    Routine Silence(std::function<void()> deed) {
        co_await NextFrame();
        deed();
        // Writes to the bell after the deed, so even DestroyNow must keep it alive until the
        // running step reaches its next wait.
        heard += "finished its step";
        *Probe::Trace = heard;
        co_await NextFrame();
        *Probe::Trace = "went on";
    }

    std::string heard;
};

TEST(Routine, NestsWaitsAndLogsItsFailure) {
    Bell& bell = Node::Create("bell").Add<Bell>();
    const Ref peal = bell.Start(bell.Peal());
    EXPECT_EQ(bell.heard, "a");
    // Disabling the component does not stop its routines, whereas switching its node off does, as
    // the next test shows.
    bell.SetEnabled(false);
    // Waits of 0.25 seconds end on the third and sixth frames. After five frames there are two
    // rings; the sixth ends the first Ring, passes EndOfFrame and begins the next.
    RunFrames(5);
    EXPECT_EQ(bell.heard, "aa");
    RunFrames(1);
    EXPECT_EQ(bell.heard, "aa|b");
    ExpectLoggedError("cracked");
    // The last wait ends on the third of these frames, and Crack throws on the fourth.
    RunFrames(4);
    EXPECT_FALSE(peal);
    EXPECT_EQ(bell.heard, "aa|b");
}

TEST(Routine, MayEndItself) {
    const std::function<void(Bell&)> deeds[] = {
        [](Bell& bell) { bell.StopRoutines(); },
        [](Bell& bell) { bell.DestroyNow(); },
        [](Bell& bell) { bell.Owner().Destroy(); },
        [](Bell& bell) {
            bell.Owner().SetActive(false);
            // Switching the node on again must not revive a routine that switching it off has
            // ended.
            bell.Owner().SetActive(true);
        },
    };
    for (const auto& deed : deeds) {
        Bell& bell = Node::Create("bell").Add<Bell>();
        bell.Start(bell.Silence([&] { deed(bell); }));
        RunFrames(3);
        EXPECT_EQ(Probe::TakeTrace(), "finished its step");
    }
}

/// Does its work in a routine that another component awaits.
struct Kiln : Component {
    Routine Fire() {
        // Never returns, so the awaiting routine can end only from outside.
        for (;;) {
            co_await NextFrame();
            // Reads the component, so that the sanitizer sees a resumption after its free.
            *Probe::Trace += fmt::format("{} ", ++firings);
        }
    }

    int firings = 0;
};

struct Potter : Component {
    Routine Wait(Ref<Kiln> kiln) {
        co_await kiln->Fire();
        *Probe::Trace += "unreached";
    }
};

TEST(Routine, AwaitingAnotherComponentEndsWhenEitherDies) {
    const std::pair<std::string_view, std::function<void(Potter&, Kiln&)>> deeds[] = {
        {"potter", [](Potter& potter, Kiln&) { potter.Destroy(); }},
        {"potter now", [](Potter& potter, Kiln&) { potter.DestroyNow(); }},
        {"potter's node", [](Potter& potter, Kiln&) { potter.Owner().Destroy(); }},
        {"potter's node now", [](Potter& potter, Kiln&) { potter.Owner().DestroyNow(); }},
        {"kiln", [](Potter&, Kiln& kiln) { kiln.Destroy(); }},
        {"kiln now", [](Potter&, Kiln& kiln) { kiln.DestroyNow(); }},
        {"kiln's node", [](Potter&, Kiln& kiln) { kiln.Owner().Destroy(); }},
        {"kiln's node now", [](Potter&, Kiln& kiln) { kiln.Owner().DestroyNow(); }},
    };
    for (const auto& [party, deed] : deeds) {
        SCOPED_TRACE(party);
        Potter& potter = Node::Create("potter").Add<Potter>();
        Kiln& kiln = Node::Create("kiln").Add<Kiln>();
        const Ref task = potter.Start(potter.Wait(&kiln));
        RunFrames(2);
        deed(potter, kiln);
        // The firings stop at 2 whichever side died. A kiln left alive would otherwise go on to 3,
        // and a potter left alive must not take the kiln's death for a return.
        RunFrames(3);
        EXPECT_FALSE(task);
        EXPECT_EQ(Probe::TakeTrace(), "1 2 ");
    }
}

TEST(Tween, RunsOnInactiveNodesAndEndsWithItsOwner) {
    Bell& bell = Node::Create("bell").Add<Bell>();
    float swing = 0;
    int ticks = 0;
    bell.Animate(2.0f, 4, 0.4f, [&](float value) { swing = value; }).Yoyo(2).Then([&] { bell.heard = "done"; });
    bell.Every(
        0.2f, [&] { ++ticks; }, 0.15f);
    bell.Owner().SetActive(false);
    RunFrames(5);
    // After 0.5 seconds the way up, 0.4 long, is over and a quarter of the way back is done: 4 -
    // 0.25 * 2 = 3.5.
    EXPECT_NEAR(swing, 3.5f, 1e-4f);
    RunFrames(4);
    EXPECT_EQ(swing, 2);
    EXPECT_EQ(bell.heard, "done");
    bell.Destroy();
    RunFrames(5);
    // The calls fall due at 0.15, 0.35, 0.55 and 0.75 seconds. The bell is destroyed at 0.9,
    // before the fifth.
    EXPECT_EQ(ticks, 4);
}

TEST(Time, IsCappedAndScaled) {
    Time::SetScale(2);
    // The cap comes before the scale: 5 seconds count as 0.1, and doubled as 0.2.
    Frame::Step(5);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.2f);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.1f);
}

} // namespace
} // namespace mt::test
