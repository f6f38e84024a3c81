/*
 * Turns a control's interactable and pressed flags into brightness and a sprite, and a button's
 * click into a sound and an event. Each setter changes one flag and leaves the look to ShowState,
 * which works it out afresh from both.
 */
#include "engine/ui/Button.h"

#include "engine/audio/Audio.h"

namespace mt {

void Control::Declare(Fields& fields) {
    fields.Optional("interactable", _interactable);
    fields.Optional("pressedBrightness", _pressedBrightness);
    fields.Optional("sound", _sound);
    fields.Optional("disabledSprite", _disabledSprite);
    fields.Optional("usualSprite", _usualSprite);
}

void Control::OnCreate() {
    if (const Ref<Graphic> graphic = Owner().Get<Graphic>()) graphic->touchable = true;
    ShowState();
}

void Control::SetInteractable(bool interactable) {
    _interactable = interactable;
    ShowState();
}

void Control::SetPressed(bool pressed) {
    _pressed = pressed;
    ShowState();
}

void Control::ShowState() {
    const Ref<Image> image = _disabledSprite ? Owner().Get<Image>() : nullptr;
    // A sprite held in _usualSprite marks the swap as done, so a further call while disabled
    // leaves it alone.
    if (image && !_interactable && !_usualSprite) _usualSprite = std::exchange(image->sprite, _disabledSprite);
    if (image && _interactable && _usualSprite) image->sprite = std::exchange(_usualSprite, nullptr);
    // Being disabled outranks being pressed. With a disabled sprite to show the state, the
    // darkening is milder.
    GetRect().brightness = !_interactable ? (image ? 0.8f : 0.55f) : _pressed ? _pressedBrightness : 1;
}

void Control::PlaySound() const {
    if (!_sound.empty()) Audio::Play(_sound);
}

void Button::Declare(Fields& fields) {
    Control::Declare(fields);
    fields.Optional(MT_FIELD(onClick));
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable() || !IsLive()) return;
    PlaySound();
    onClick.Raise();
}

} // namespace mt
