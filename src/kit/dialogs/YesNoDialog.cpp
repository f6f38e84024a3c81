/*
 * Asks one question at a time and sends each answer through Answer, which unhooks the buttons,
 * closes the window and runs the action, at once or after a fade. Show fills and wires the dialog;
 * ShowWithFade calls it and then sets the fade flag.
 */
#include "kit/dialogs/YesNoDialog.h"

#include "engine/ui/Pointers.h"
#include "engine/ui/Ui.h"
#include "kit/Click.h"
#include "kit/FadeView.h"

namespace mt {
namespace {

constexpr float FadeTime = 1;
constexpr float LingerTime = 0.5f;

} // namespace

void YesNoDialog::Declare(Fields& fields) {
    PopUp::Declare(fields);
    fields.Required(MT_FIELD(_yesButton));
    fields.Required(MT_FIELD(_noButton));
    fields.Required(MT_FIELD(_modalBlockerButton));
    fields.Required(MT_FIELD(_titleText));
    fields.Required(MT_FIELD(_descriptionText));
    fields.Required(MT_FIELD(_yesText));
    fields.Required(MT_FIELD(_noText));
    fields.Required(MT_FIELD(_fadeView));
}

void YesNoDialog::Show(std::string_view title, std::string_view description, std::string_view yesButtonName,
                       Action yesAction, std::string_view noButton, Action noAction, Action modalBlocker,
                       WayOut wayOut) {
    // Must come before Instance(), after which Current() would find the dialog just made.
    if (Current()) return;
    const Ref<YesNoDialog> made = Instance();
    // None comes while the game is being torn down.
    if (!made) return;
    YesNoDialog* dialog = &*made;
    dialog->_titleText->SetText(title);
    dialog->_descriptionText->SetText(description);
    dialog->_yesText->SetText(yesButtonName);
    dialog->_noText->SetText(noButton);
    dialog->_noButton->Owner().SetActive(!noButton.empty());
    // "Yes" takes Esc once no other control in reach answers to it; "no" then answers to no key at all, so that no
    // key gives the answer that changes things.
    if (wayOut == WayOut::Yes) dialog->_noButton->Owner().Require<KeyBinding>().SetEnabled(false);

    dialog->_yesButton->onClick.Add(dialog, [dialog, action = std::move(yesAction)] {
        PlayClick();
        // The flag is read at the tap, not captured here, because ShowWithFade sets it after Show
        // has returned.
        dialog->Answer(action, dialog->_isFade);
    });
    dialog->_noButton->onClick.Add(dialog, [dialog, action = std::move(noAction)] {
        PlayClick();
        dialog->Answer(action, false);
    });
    if (modalBlocker)
        dialog->_modalBlockerButton->onClick.Add(
            dialog, [dialog, action = std::move(modalBlocker)] { dialog->Answer(action, false); });

    dialog->ShowWindow();
}

void YesNoDialog::ShowWithFade(std::string_view title, std::string_view description, std::string_view yesButtonName,
                               Action yesAction, std::string_view noButton, Action noAction) {
    // Show makes this test too, but returns nothing to tell of it. Without the test here, a
    // dropped request would turn the dialog already open into a fading one.
    if (Current()) return;
    // The empty lambda counts as an action, unlike an empty Action, so a tap beside the dialog
    // closes it and does nothing more.
    Show(title, description, yesButtonName, std::move(yesAction), noButton, std::move(noAction), [] {});
    if (!Current()) return;
    Current()->_isFade = true;
    Current()->DontDestroyOrDisable();
}

void YesNoDialog::DestroyCurrent() {
    if (Current()) Current()->Owner().Destroy();
}

void YesNoDialog::Answer(const Action& action, bool fades) {
    // Cleared first, so that no further tap answers again during the fade or the linger.
    for (const Ref<Button>& button : {_yesButton, _noButton, _modalBlockerButton}) button->onClick.Clear();
    DisableWindow();
    // Holds a copy of the action, since a fade calls it after this method has returned.
    const auto finish = [this, action] {
        Owner().DestroyAfter(LingerTime);
        if (action) action();
    };
    if (fades)
        _fadeView->Show(FadeTime, finish, FadeType::FadeIn);
    else
        finish();
}

} // namespace mt
