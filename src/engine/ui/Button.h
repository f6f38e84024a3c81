#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Pointers.h"

namespace mt {

/// Something that answers to a finger: it darkens while pressed, and greys out while it cannot be used.
class Control : public Widget, public IPressHandler {
public:
    void Declare(Fields& fields) override;

    bool IsInteractable() const { return _interactable; }
    /// It goes on stopping fingers.
    void SetInteractable(bool interactable);

    void OnPointerDown(const PointerEvent&) override { SetPressed(true); }
    void OnPointerUp(const PointerEvent&) override { SetPressed(false); }

protected:
    void OnCreate() override;
    void OnDisable() override { SetPressed(false); }
    void PlaySound() const;

private:
    void SetPressed(bool pressed);
    void ShowState();

    bool _interactable = true;
    bool _pressed = false;
    float _pressedBrightness = 0.78f;
    std::string _sound;
    /// Takes the place of its own image's sprite while it cannot be used.
    SpritePtr _disabledSprite;
    SpritePtr _usualSprite;
};

class Button : public Control, public IClickHandler {
public:
    Event<> onClick;

    void Declare(Fields& fields) override;
    void OnPointerClick(const PointerEvent&) override;
};

} // namespace mt
