/*
 * Makes a new dialog for each request and sends its three buttons through Answer, which hides it,
 * schedules its destruction and then runs the chosen action.
 */
#include "kit/dialogs/NoInternetDialog.h"

#include "engine/ui/Button.h"

namespace mt {

void NoInternetDialog::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_yesButton));
    fields.Required(MT_FIELD(_noButton));
    fields.Required(MT_FIELD(_closeButton));
}

void NoInternetDialog::Show(std::function<void()> onYesClick, std::function<void()> noButtonClick) {
    DestroyCurrent();
    const Ref<NoInternetDialog> made = Instance();
    // Without an instance the request is dropped, and neither action runs.
    if (!made) return;
    NoInternetDialog* dialog = &*made;
    dialog->_yesButton->onClick.Add(dialog, [dialog, action = std::move(onYesClick)] { dialog->Answer(action); });
    dialog->_noButton->onClick.Add(dialog, [dialog, action = std::move(noButtonClick)] { dialog->Answer(action); });
    // Closing passes an empty action, which Answer skips, so noButtonClick does not run.
    dialog->_closeButton->onClick.Add(dialog, [dialog] { dialog->Answer({}); });
}

void NoInternetDialog::DestroyCurrent() {
    if (Current()) Current()->Owner().Destroy();
}

void NoInternetDialog::Answer(const std::function<void()>& action) {
    Owner().SetActive(false);
    Owner().DestroyAfter(0.5f);
    if (action) action();
}

} // namespace mt
