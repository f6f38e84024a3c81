#include "tutorial/TutorialMessage.h"

#include "app/settings/SettingsUI.h"
#include "engine/ui/Ui.h"
#include "ui/SimpleUI.h"

namespace mt {

void TutorialMessage::Declare(Fields& fields) {
    fields.Required("_text", _text);
    fields.Required("_background", _background);
    fields.Optional("_addedWidth", _addedWidth);
    fields.Optional("_addedHeight", _addedHeight);
}

void TutorialMessage::Show(std::string_view text, Vec2 position) {
    Owner().SetActive(true);
    Owner().SetAsLastSibling();
    GetRect().SetScreenPosition(position);
    _text->SetText(text);
    _background->size = _text->PreferredSize() + Vec2(_addedWidth, _addedHeight);
}

void TutorialMessage::OnFrame() {
    if (const auto settings = SimpleUI::Get<SettingsUI>(); settings && settings->IsLive()) Hide();
}

} // namespace mt
