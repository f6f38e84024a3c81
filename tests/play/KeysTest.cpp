/*
 * Sends keys to a running game and checks what they do to dialogs, to held controls and to the
 * screens. The first two tests, and the first half of the third, run a table of cases through one
 * Game, so each case has to leave the play screen and the keys as the next one expects them. The
 * waits in between give windows time to come and go before the state is read.
 */
#include "actors/input/CustomAxis.h"
#include "actors/input/CustomButton.h"
#include "kit/dialogs/Dialog.h"
#include "kit/dialogs/NoInternetDialog.h"
#include "kit/dialogs/WaitingPopUp.h"
#include "kit/dialogs/YesNoDialog.h"
#include "play/ItemScreens.h"
#include "screens/settings/SettingsUI.h"
#include "screens/shop/ShopManagerUI.h"

namespace mt::test {
namespace {

/// Esc does what a dialog's close button does, or, where it has none, its only button; of two answers it takes none.
TEST(Keys, EscAnswersEveryDialogAsItsWayOutWould) {
    Game game;
    std::string trace;
    // Appends instead of assigning, so a callback that ran twice would give "naynay" and fail the
    // comparison. The trace is held by reference and has to outlive the callbacks.
    const auto note = [&trace](const char* what) { return [&trace, what] { trace += what; }; };
    const auto open = [] {
        // No probe here names WaitingPopUp: the result counts as open through its Ok control.
        return YesNoDialog::Current() || Dialog::Current() || FindControl("Ok") ||
               !Scene::FindAll<NoInternetDialog>().empty();
    };
    const struct {
        const char* dialog;
        std::function<void()> show;
        // What the trace must hold after Esc. Empty means that no noted callback ran, as for the
        // dialog with both retry and cancel.
        const char* answer;
        bool closes;
    } cases[] = {
        {"a message with one answer", [&] { YesNoDialog::Show("Drifted", "", "Aye", note("aye")); }, "aye", true},
        {"a question", [&] { YesNoDialog::Show("Sail?", "", "Aye", note("aye"), "Nay", note("nay")); }, "nay", true},
        {"a question with a close button", [&] { NoInternetDialog::Show(note("retry"), note("cancel")); }, "", true},
        {"the mentor",
         [&] { Dialog::Show("Old Marrow", "Ahoy!", nullptr, {.onClick = note("next"), .onClose = note("close")}); },
         "close", true},
        {"a result",
         [] {
             WaitingPopUp& result = SimpleUI::GetOrCreate<WaitingPopUp>();
             result.ShowAndWait();
             result.PositiveReslut("success_key");
         },
         "", true},
    };
    for (const auto& [dialog, show, answer, closes] : cases) {
        SCOPED_TRACE(dialog);
        // The cases share one trace: without this the second would read "ayenay".
        trace.clear();
        show();
        game.Seconds(0.6f);
        // Has to stop the test, not just fail: with nothing open, the cases that expect an empty
        // trace would pass without Esc doing anything.
        ASSERT_TRUE(open());
        game.Press(Key::Escape);
        game.Seconds(0.6f);
        EXPECT_EQ(trace, answer);
        EXPECT_EQ(!open(), closes);
    }
}

/// A key that a dialog kept from its control, or from the stick, does its work once the dialog is answered, if still
/// held.
TEST(Keys, AKeyPressedUnderADialogActsWhenItCloses) {
    Game game;
    const struct {
        const char* dialog;
        std::function<void()> show;
        const char* answer;
    } cases[] = {
        {"the mentor", [] { Dialog::Show("Old Marrow", "Ahoy!", nullptr, {.onClick = [] {}}); }, "Panel/Next"},
        {"a question",
         [] {
             YesNoDialog::Show(
                 "Sail?", "", "Aye", [] {}, "Nay", [] {});
         },
         "Aye"},
    };
    for (const auto& [dialog, show, answer] : cases) {
        SCOPED_TRACE(dialog);
        show();
        game.Seconds(0.6f);
        // Sent as bare presses, with the releases at the end of the case, so both keys stay down
        // while the dialog is answered.
        game.Send(InputEvents::KeyDown{Key::Space});
        game.Send(InputEvents::KeyDown{Key::W});
        game.Frames(5);
        EXPECT_FALSE(CustomButton::Named("Fire1").GetButton());
        game.Tap(answer);
        game.Seconds(0.5f);
        // No key has been sent since the dialog opened over them, so only the keys still held can
        // give these values.
        EXPECT_TRUE(CustomButton::Named("Fire1").GetButton());
        EXPECT_EQ(CustomAxis::ValueOf("Vertical"), 1);
        // Both go up before the next case, whose own presses must start from released keys.
        game.Send(InputEvents::KeyUp{Key::Space});
        game.Send(InputEvents::KeyUp{Key::W});
        game.Frames(2);
        EXPECT_FALSE(CustomButton::Named("Fire1").GetButton());
    }
}

/// What the shown caps name, the keys do, and only in reach: under a window the screen's buttons take no keys.
TEST(Keys, EachCapsKeyWorksItsControl) {
    Game game(WithPockets({{"res_wood", 6}, {"food_banana", 3}}));
    const struct {
        Key key;
        std::function<bool()> opened;
    } screens[] = {
        {Key::P, SimpleUI::IsLastActiveSibling<ShopManagerUI>},
        {Key::G, SimpleUI::IsLastActiveSibling<ShopManagerUI>},
        {Key::O, SimpleUI::IsLastActiveSibling<SettingsUI>},
    };
    for (const auto& [key, opened] : screens) {
        SCOPED_TRACE(NameOf(key));
        game.Press(key);
        game.Seconds(0.5f);
        EXPECT_TRUE(opened());
        // This includes the key that opened the screen, so a second press of it must not close the
        // screen either.
        for (const auto& [other, _] : screens) game.Press(other);
        game.Seconds(0.5f);
        EXPECT_TRUE(opened()) << "nothing opens over it";
        game.Press(Key::Escape);
        game.Seconds(0.5f);
        EXPECT_FALSE(opened());
    }

    game.Press(Key::I);
    game.Seconds(0.4f);
    game.Tap(Pocket("res_wood"));
    game.Press(Key::X);
    // The split turns 6 into 3 and 3, and the first slot keeps one half.
    EXPECT_EQ(Rules<PlayerInventoryModule>().GetAt(0)->Count, 3);
    // Apart, so as not to be a double tap.
    game.Seconds(0.5f);
    game.Tap(Pocket("res_wood"));
    game.Press(Key::Delete);
    game.Seconds(0.4f);
    // Enter gives the consent that deleting asks for.
    game.Press(Key::Enter);
    game.Seconds(0.6f);
    // Counts what is left of the wood: 6 split in halves, less the chosen 3.
    EXPECT_EQ(Carried("res_wood"), 3);
    game.Seconds(0.5f);
    game.Tap(Pocket("food_banana"));
    game.Press(Key::E);
    EXPECT_EQ(Carried("food_banana"), 2);
}

} // namespace
} // namespace mt::test
