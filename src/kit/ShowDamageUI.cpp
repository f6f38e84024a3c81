/*
 * Fades an image out along a sine, then deactivates its view.
 */
#include "kit/ShowDamageUI.h"

#include "engine/ui/Image.h"

namespace mt {

void ShowDamageUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_showImage));
    fields.Optional(MT_FIELD(_transitionSpeed));
}

void ShowDamageUI::Show() {
    Owner().SetAsFirstSibling();
    // The sine falls from 1 here to 0 at Pi: 1.57 / 6, about 0.26 seconds at the default speed.
    _alphaValue = Pi / 2;
    _showImage->color.a = 0;
    Owner().SetActive(true);
}

void ShowDamageUI::OnFrame() {
    _showImage->color.a = std::sin(_alphaValue);
    _alphaValue += Time::Delta() * _transitionSpeed;
    if (_alphaValue > Pi) Owner().SetActive(false);
}

} // namespace mt
