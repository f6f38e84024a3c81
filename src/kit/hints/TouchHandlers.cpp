#include "kit/hints/TouchHandlers.h"

#include "engine/ui/DropDown.h"
#include "engine/ui/ScrollView.h"

namespace mt {

void HintTouchHandler::OnPointerDown(const PointerEvent& event) {
    StopRoutines();
    Start(ShowWhenHeld(event.position));
}

Routine HintTouchHandler::ShowWhenHeld(Vec2 position) {
    co_await Seconds(HoldTime);
    if (_item) HintView::ShowFor(*_item, position);
}

void HintTouchHandler::Release() {
    StopRoutines();
    HintView::Hide();
}

void ImmediateHintTouch::Setup(const GameItem* item, float backgroundAlpha) {
    _item = item;
    _backgroundAlpha = backgroundAlpha;
}

Routine ScrollRectMover::Move() {
    const Ref<ScrollView> scroll = Owner().Require<ScrollView>();
    const Ref<DropDown> dropDown = Owner().GetInParents<DropDown>();
    if (!dropDown) throw Error("{} is in no drop-down", Owner().Path());
    // The options are in place, and laid out, by the next frame.
    co_await NextFrame();
    if (dropDown->OptionCount() < 2) co_return;
    // As far down the list as the option is down the options: the first at the top, the last at the bottom.
    const float hidden = scroll->Content().Size().y - scroll->GetRect().Size().y;
    scroll->ScrollTo(std::max(hidden, 0.0f) * static_cast<float>(dropDown->Value()) / (dropDown->OptionCount() - 1));
}

void ImmediateHintTouch::OnPointerDown(const PointerEvent&) {
    if (_item) HintView::ShowFor(*_item, GetRect().ScreenPosition(), _backgroundAlpha);
}

} // namespace mt
