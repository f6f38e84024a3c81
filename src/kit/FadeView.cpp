/*
 * Blends a full-screen image to or from black over a given time, then runs the caller's action
 * once. `Show` sets up the whole state and `OnFrame` advances it.
 */
#include "kit/FadeView.h"

#include "engine/ui/Image.h"

namespace mt {

void FadeView::Declare(Fields& fields) { fields.Required(MT_FIELD(_fadeImage)); }

void FadeView::Show(float duration, std::function<void()> onEndAction, FadeType fadeType) {
    const bool toBlack = fadeType == FadeType::FadeIn;
    if (!toBlack) _fadeImage->color = Color::Black;
    _fadeImage->touchable = toBlack;
    // Going to black starts from the present colour, so it can take over a half-finished fade
    // without a jump.
    _startColor = _fadeImage->color;
    _endColor = toBlack ? Color::Black : Color::Clear;
    _onEndAction = std::move(onEndAction);
    _currentTimer = 0;
    _fadeTime = duration;
    _fadeCompleted = false;
    Owner().SetActive(true);
}

void FadeView::OnFrame() {
    if (_fadeCompleted) return;
    // A duration of zero or less finishes on the next frame instead of dividing by zero.
    _currentTimer += _fadeTime > 0 ? Time::Delta() / _fadeTime : Infinity;
    _fadeImage->color = Lerp(_startColor, _endColor, _currentTimer);
    if (_currentTimer <= 1) return;
    // Noted first, since the action may start another fade.
    _fadeCompleted = true;
    if (const auto action = std::exchange(_onEndAction, {})) action();
}

} // namespace mt
