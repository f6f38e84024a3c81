#include "actors/input/CustomButton.h"

namespace mt {

CustomButton& CustomButton::Named(std::string_view name) {
    if (const auto* button = Find(*AllButtons1, name); button && *button) return **button;
    throw Error("there is no button \"{}\"", name);
}

void CustomButton::Press() {
    _isPressed = true;
    _lastPressedFrame = Time::FrameCount();
}

void CustomButton::Release() {
    _isPressed = false;
    _lastReleasedFrame = Time::FrameCount();
}

void CustomButton::SetDefault() {
    _isPressed = false;
    _lastReleasedFrame = Never;
}

void CustomButton::OnPointerUp(const PointerEvent& event) {
    // A release builds or demolishes, so a finger that was taken away must not count as one.
    if (event.isCancelled || !IsLive())
        SetDefault();
    else
        Release();
}

} // namespace mt
