/*
 * Opens item hints on touch, either after a hold or at once.
 */
#include "ui/hints/TouchHandlers.h"

namespace mt {

void HintTouchHandler::OnPointerDown(const PointerEvent& event) {
    // A new press drops the wait of the last one, so the hold time is counted from the latest
    // touch.
    StopRoutines();
    Start(ShowWhenHeld(event.position));
}

Routine HintTouchHandler::ShowWhenHeld(Vec2 position) {
    co_await Seconds(HoldTime);
    if (_item) HintView::ShowFor(*_item, position);
}

void HintTouchHandler::Release() {
    StopRoutines();
    // Hides the hint even if the hold was too short to show one.
    HintView::Hide();
}

void ImmediateHintTouch::Setup(const GameItem* item, float backgroundAlpha) {
    _item = item;
    _backgroundAlpha = backgroundAlpha;
}

void ImmediateHintTouch::OnPointerDown(const PointerEvent&) {
    if (_item) HintView::ShowFor(*_item, GetRect().ScreenPosition(), _backgroundAlpha);
}

} // namespace mt
