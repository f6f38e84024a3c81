/*
 * Drives pop-ups, the fade and the dialogs with simulated fingers, keys and time. Callbacks made
 * by Note append their word to one shared trace, so comparing that string checks at once which
 * callbacks ran, in what order and how often. Time moves only as the tests step it, so the waits
 * are chosen around the lengths of the animations: short ones catch a window on its way, long ones
 * let it finish.
 */
#include "app/Application.h"
#include "app/Ports.h"
#include "engine/base/Resources.h"
#include "engine/ui/Ui.h"
#include "host/ServerDialogs.h"
#include "kit/FadeView.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/Dialog.h"
#include "kit/dialogs/NoInternetDialog.h"
#include "kit/dialogs/YesNoDialog.h"
#include "services/localization/GameLocalization.h"
#include "support/Driver.h"

namespace mt::test {
namespace {

struct Chart : PopUp {};
// Has no resource to be built from, which makes it the example of a failed preload.
struct Compass : Component {};

// The call's target is relative to the button: two levels up from Panel/Close is the root, where
// the Chart component sits.
constexpr const char* ChartWithClose = R"({"from": "UI/Kit/PopUp", "components": {"Chart": {}},
    "set": {"Panel/Close": {"onClick": [{"target": "../..", "call": "DisableWindow"}]}}})";

class Views : public testing::Test, public Tracked {
protected:
    // Keeps the pointer and not a copy of the text, so pass it a literal.
    std::function<void()> Note(const char* what) {
        return [this, what] { trace += what; };
    }

    Driver game{RegisterGameComponents};
    std::string trace;
};

TEST_F(Views, APopUpOpensAgainAfterEverythingWasClosed) {
    RegisterComponents<Chart>();
    Resources::Provide("UI/Chart", ChartWithClose);
    EXPECT_EQ(ErrorOf(SimpleUI::Preload<Compass>), "try to load null UI/Compass");
    // Get only looks a window up; creating one is left to GetOrCreate.
    EXPECT_FALSE(SimpleUI::Get<Chart>());

    // The first round closes everything before the chart exists, the second while it is open. Both
    // times it must come back on top with its close button in reach.
    for (int round = 0; round < 2; ++round) {
        SimpleUI::CloseAll();
        SimpleUI::GetOrCreate<Chart>().ShowWindow();
        game.Aim("Panel/Close");
        EXPECT_TRUE(SimpleUI::IsLastActiveSibling<Chart>());
    }
    // The fade takes the top place while it is shown and has to give it back, so that Esc then
    // closes the chart.
    SimpleUI::Show<FadeView>();
    EXPECT_FALSE(SimpleUI::IsLastActiveSibling<Chart>());
    SimpleUI::Hide<FadeView>();
    game.Press(Key::Escape);
    game.Seconds(0.3f);
    EXPECT_FALSE(SimpleUI::IsActiveAny());
}

// A window that has come up must be whole, with its buttons in reach, whatever happened while it slid in.
TEST_F(Views, APopUpSlidesAllTheWayInWhateverComesBetween) {
    RegisterComponents<Chart>();
    Resources::Provide("UI/Chart", ChartWithClose);
    // One instance serves all the cases, so whatever a case leaves behind would show in the next.
    Chart& chart = SimpleUI::GetOrCreate<Chart>();
    const std::pair<const char*, std::function<void()>> betweens[] = {
        {"a resize",
         [&] {
             game.Resize({960, 720});
         }},
        {"a pause", [&] { game.LeaveFor(600); }},
        {"a second show", [&] { chart.ShowWindow(); }},
        {"a close and a show", [&] { chart.DisableWindow(), game.Frames(1), chart.ShowWindow(); }},
    };
    for (const auto& [what, between] : betweens) {
        SCOPED_TRACE(what);
        chart.ShowWindow();
        // Two frames leave the window partway in, so what comes between really interrupts the
        // slide.
        game.Frames(2);
        between();
        game.Seconds(0.5f);
        // The place where the panel rests. A slide that was cut short or begun from a wrong place
        // would end elsewhere.
        EXPECT_EQ(chart.Owner().Find("Panel")->Get<Rect>()->position, Vec2(0, -20));
        game.Press(Key::Escape);
        game.Seconds(0.5f);
        EXPECT_FALSE(chart.Owner().IsActive());
    }
}

// The fade lasts 1 second. It is looked at halfway, at 0.5, and is over by 1.5, when its callback
// must have run once for each direction.
TEST_F(Views, TheFadeStopsFingersOnlyOnItsWayToBlack) {
    for (const FadeType type : {FadeType::FadeIn, FadeType::FadeOut}) {
        SimpleUI::GetOrCreate<FadeView>().Show(1, Note("done "), type);
        game.Seconds(0.5f);
        EXPECT_EQ(Pointers::IsOverUi({100, 100}), type == FadeType::FadeIn);
        game.Seconds(1);
    }
    EXPECT_EQ(trace, "done done ");
}

TEST_F(Views, AQuestionTakesOneAnswer) {
    YesNoDialog::Show("Sail?", "", "Aye", Note("yes"), "Nay", Note("no"), Note("beside"));
    YesNoDialog::Show("Dropped", "", "Aye");
    // Both points are taken before any finger goes down, as the presses below must overlap.
    const Vec2 yes = game.Aim("Aye"), no = game.Aim("Nay");
    EXPECT_FALSE(IsTextShown("Dropped"));
    // One finger on each button and one beside the window, all down before the first is lifted.
    // Finger 0 is released first, so "yes" counts and the other two releases must add nothing.
    for (const auto& [finger, point] : {std::pair(0, yes), {1, no}, {2, Vec2(5)}})
        game.Send(InputEvents::FingerDown{finger, point});
    for (const int finger : {0, 1, 2}) Input::Send(InputEvents::FingerUp{finger});
    game.Seconds(0.7f);
    EXPECT_EQ(trace, "yes");
    EXPECT_FALSE(YesNoDialog::Current());

    // With a fade the answer comes late: 0.8 seconds after the tap the trace is unchanged, and
    // after 1.2 it has the new word.
    YesNoDialog::ShowWithFade("Sail?", "", "Aye", Note(" sailed"), "Nay");
    game.Tap("Aye");
    game.Seconds(0.8f);
    EXPECT_EQ(trace, "yes");
    game.Seconds(0.4f);
    EXPECT_EQ(trace, "yes sailed");
}

// Esc is the way out: of a question, the answer that changes nothing, whichever button that is.
TEST_F(Views, EscGivesTheAnswerThatIsTheWayOut) {
    using WayOut = YesNoDialog::WayOut;
    const struct {
        const char* noButton;
        WayOut wayOut;
        const char* answer;
    } cases[] = {{"Nay", WayOut::No, "no"}, {"Nay", WayOut::Yes, "yes"}, {"", WayOut::No, "yes"}};
    // The first two cases show the same buttons and differ only in wayOut, so the answer has to
    // follow that and not a fixed button.
    for (const auto& [noButton, wayOut, answer] : cases) {
        SCOPED_TRACE(answer);
        trace.clear();
        YesNoDialog::Show("Sail?", "", "Aye", Note("yes"), noButton, Note("no"), {}, wayOut);
        game.Seconds(0.5f);
        game.Press(Key::Escape);
        game.Seconds(0.7f);
        EXPECT_EQ(trace, answer);
        EXPECT_FALSE(YesNoDialog::Current());
    }

    // A device whose game the server has lost: Esc quits, rather than start the new game that sets the old aside.
    ConnectPorts();
    trace.clear();
    AskToStartAgain("saves", Note("new game"));
    game.Seconds(0.5f);
    // Quitting shows up as an exception, which ErrorOf turns into its text. The frames are inside
    // the call because it may be thrown there and not by the key press itself.
    EXPECT_EQ(ErrorOf([&] { game.Press(Key::Escape), game.Frames(2); }), "the game has ended");
    EXPECT_EQ(trace, "");
}

// Of two messages shown in a row only the later one counts, so "first" must not reach the trace.
// The tap at the edge adds nothing either: "close" would stand between "retry " and "next".
TEST_F(Views, MessagesReplaceEachOther) {
    NoInternetDialog::Show(Note("first"));
    NoInternetDialog::Show(Note("retry "));
    game.Tap("Answers/Yes");
    Dialog::Show("", "first", nullptr);
    Dialog::Show("Old Marrow", "Up you get. The tide waits for nobody, and neither do the crabs.",
                 Sprite::Load("Tutorial/amulet"), {.onClick = Note("next"), .onClose = Note("close")});
    game.Seconds(0.5f);
    game.TapAt({5, 700});
    game.Tap("Next");
    EXPECT_EQ(trace, "retry next");
    EXPECT_FALSE(Dialog::Current());
}

TEST_F(Views, AMessageFollowsTheLanguageWhileItIsOpen) {
    GameLocalization::ChangeLanguage(LanguageType::en);
    Dialog::Show("tutorial_mentor_name2", "tutorial_mob_name", nullptr);
    game.Seconds(0.5f);
    EXPECT_EQ(Dialog::Current()->GetText().Text(), "Pirate");
    GameLocalization::ChangeLanguage(LanguageType::ru);
    game.Frames(1);
    EXPECT_EQ(Dialog::Current()->GetText().Text(), Localize("tutorial_mob_name"));
    // Guards the check above, which would prove nothing if both languages had the same word.
    EXPECT_NE(Localize("tutorial_mob_name"), "Pirate");
}

} // namespace

} // namespace mt::test
