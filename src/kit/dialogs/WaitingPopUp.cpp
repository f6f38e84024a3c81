/*
 * Uses one window for the wait and for its outcome. Present swaps the icon and texts, and its
 * waiting flag decides whether the image keeps refilling or the ok button is there to close the
 * window.
 */
#include "kit/dialogs/WaitingPopUp.h"

#include <cmath>

#include "engine/ui/Ui.h"
#include "kit/Icons.h"
#include "kit/SimpleUI.h"
#include "services/localization/GameLocalization.h"

namespace mt {

void WaitingPopUp::Declare(Fields& fields) {
    PopUp::Declare(fields);
    fields.Required(MT_FIELD(_resultTitle));
    fields.Required(MT_FIELD(_resultDescription));
    fields.Required(MT_FIELD(_resultImage));
    fields.Required(MT_FIELD(_okButton));
}

void WaitingPopUp::ShowAndWait() { Present("wait-pb", "please_wait_key", "wait_key", true); }

void WaitingPopUp::Present(std::string_view icon, std::string_view titleKey, std::string_view textKey, bool waiting) {
    _waiting = waiting;
    _resultImage->sprite = LoadIcon(icon);
    // A wait can leave the image partly filled, and a result icon must be whole.
    _resultImage->fillAmount = 1;
    _resultTitle->SetText(Localize(titleKey));
    _resultDescription->SetText(Localize(textKey));
    _okButton->Owner().SetActive(!waiting);
    // Set rather than Add, since Present runs again on the same window for the result.
    _okButton->onClick.Set(this, &PopUp::DisableWindow);
    SimpleUI::PutOnTop<WaitingPopUp>();
    ShowWindow();
}

void WaitingPopUp::OnFrame() {
    Slide();
    // The fill wraps at 1: from 0.99 a step of 0.03 leads to 0.02, one round a second.
    if (_waiting) _resultImage->fillAmount = std::fmod(_resultImage->fillAmount + Time::Delta(), 1.0f);
}

} // namespace mt
