/*
 * Edits one line of text from the keyboard while it has the focus. OnFrame applies the typed
 * letters, redraws, raises the event and only then looks for a reason to stop, so letters typed in
 * the same frame as Enter are kept. SetEditing claims and releases the keyboard.
 */
#include "engine/ui/TextInput.h"

#include "engine/base/Text.h"

namespace mt {

void TextInput::Declare(Fields& fields) {
    Control::Declare(fields);
    fields.Optional("value", _text);
    fields.Optional("maxLength", _maxLength);
    fields.Required("label", _label);
    fields.Optional("placeholder", _placeholder);
    fields.Optional(MT_FIELD(onChanged));
}

void TextInput::OnCreate() {
    Control::OnCreate();
    Show();
}

void TextInput::OnDisable() {
    Control::OnDisable();
    SetEditing(false);
}

void TextInput::SetText(std::string_view text) {
    _text = text;
    Show();
}

void TextInput::SetEditing(bool editing) {
    if (std::exchange(_editing, editing) == editing) return;
    Input::SetTyping(editing);
    Show();
}

void TextInput::OnFrame() {
    if (!_editing) return;
    // Works on code points, not bytes, so that a backspace cannot cut a letter such as a two-byte
    // "é" in half.
    std::u32string letters = DecodeUtf8(_text);
    for (const char32_t letter : DecodeUtf8(Input::TypedText())) {
        if (letter == U'\b' && !letters.empty()) letters.pop_back();
        if (letter >= U' ' && std::ssize(letters) < _maxLength) letters += letter;
    }
    // The old text against the new: a letter typed and erased within one frame is no change.
    const bool changed = std::exchange(_text, EncodeUtf8(letters)) != _text;
    Show();
    // Passes a copy, since a listener may call SetText while the event still refers to its
    // argument.
    if (changed) onChanged.Raise(std::string(_text));

    const bool touchedElsewhere = std::ranges::any_of(Input::Fingers(), [this](const Finger& finger) {
        return finger.phase == Finger::Phase::Began && !GetRect().Contains(finger.position);
    });
    if (touchedElsewhere || Input::WentDown(Key::Enter) || Input::WentDown(Key::Escape)) SetEditing(false);
}

void TextInput::Show() {
    // Lit for the first 0.6 of each second; it blinks because OnFrame calls Show every frame.
    const bool caret = _editing && std::fmod(Time::UnscaledNow(), 1) < 0.6;
    _label->SetText(caret ? _text + "|" : _text);
    if (_placeholder) _placeholder->SetActive(_text.empty() && !_editing);
}

} // namespace mt
