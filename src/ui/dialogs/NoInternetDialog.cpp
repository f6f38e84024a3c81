/*
 * Shows a question about the missing connection, one dialog at a time, and keeps it across scene
 * changes. Each button leads to `Answer`, which closes the dialog and then runs the action given
 * for that button.
 */
#include "ui/dialogs/NoInternetDialog.h"

#include "engine/ui/Button.h"

namespace mt {

void NoInternetDialog::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_yesButton));
    fields.Required(MT_FIELD(_noButton));
    fields.Required(MT_FIELD(_closeButton));
}

void NoInternetDialog::Show(std::function<void()> onYesClick, std::function<void()> noButtonClick) {
    DestroyCurrent();
    auto* dialog = &Instantiate<NoInternetDialog>("UI/YesNoDialog/NoInternetDialog");
    dialog->_yesButton->onClick.Add(dialog, [dialog, action = std::move(onYesClick)] { dialog->Answer(action); });
    dialog->_noButton->onClick.Add(dialog, [dialog, action = std::move(noButtonClick)] { dialog->Answer(action); });
    dialog->_closeButton->onClick.Add(dialog, [dialog] { dialog->Answer({}); });
    dialog->Owner().KeepAcrossScenes();
    *_instance = dialog;
}

void NoInternetDialog::DestroyCurrent() {
    if (*_instance) (*_instance)->Owner().Destroy();
}

// Hides the dialog at once and destroys it half a second later, so the action runs with the dialog
// already out of sight. An empty action, as from the close button, just closes it.
void NoInternetDialog::Answer(const std::function<void()>& action) {
    Owner().SetActive(false);
    Owner().DestroyAfter(0.5f);
    if (action) action();
}

} // namespace mt
