/*
 * Shows a short text in a bubble sized to fit it, and hides the bubble as soon as a frame finds
 * the settings window live.
 */
#include "tutorial/TutorialMessage.h"

#include "engine/ui/Ui.h"
#include "kit/SimpleUI.h"
#include "screens/settings/SettingsUI.h"

namespace mt {

void TutorialMessage::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_text));
    fields.Required(MT_FIELD(_background));
    fields.Optional(MT_FIELD(_addedWidth));
    fields.Optional(MT_FIELD(_addedHeight));
}

void TutorialMessage::Show(std::string_view text, Vec2 position) {
    Owner().SetActive(true);
    Owner().SetAsLastSibling();
    GetRect().SetScreenPosition(position);
    _text->SetText(text);
    // Measured after SetText, so the size fits the new text: 100 by 20 becomes 125 by 45 with the
    // default margins.
    _background->size = _text->PreferredSize() + Vec2(_addedWidth, _addedHeight);
}

void TutorialMessage::OnFrame() {
    if (const auto settings = SimpleUI::Get<SettingsUI>(); settings && settings->IsLive()) Hide();
}

} // namespace mt
