/*
 * Tells taps, double clicks, long presses, item drags and list scrolling apart for one cell and
 * reports them as events. A press starts the hint delay and the tracking; movement then either
 * lifts a floating copy of the picture or is passed to the surrounding list. Release, cancelling
 * and loss of the item all end in EndDrag. _canExecute says whether the press can still count as a
 * click.
 */
#include "screens/cells/UIGameItemTouchHandler.h"

#include "core/SharedTime.h"
#include "engine/ui/Ui.h"
#include "kit/SimpleUI.h"
#include "kit/hints/HintView.h"

namespace mt {
namespace {

// Compared with the sum of the squared movements, not with a distance: one move of 7 passes with
// 49, while moves of 2 add 4 each and pass at the tenth.
constexpr float DragThreshold = 36;

bool IsSteep(Vec2 move) { return std::abs(move.y) > std::abs(move.x); }

Ref<IGameItemReciever> RecieverAt(Vec2 point) {
    for (const Ref<Node>& hit : Pointers::HitsAt(point))
        if (auto receiver = hit->GetInParents<IGameItemReciever>()) return receiver;
    return {};
}

} // namespace

Image& MakeFloatingCopy(const Image& image) {
    auto& copy = image.Owner().Clone(SimpleUI::GetCanvas().Owner()).Require<Image>();
    // The copy stays under the pointer, so it must not take the touches meant for the cells below
    // it.
    copy.touchable = false;
    Rect& rect = copy.GetRect();
    // Anchoring to a point makes the size absolute, and the central pivot puts the picture's
    // middle at the position set.
    rect.anchor = Anchor::At(rect.pivot = Vec2(0.5f));
    rect.size = image.GetRect().Size();
    rect.SetScreenPosition(image.GetRect().ScreenCenter());
    return copy;
}

void UIGameItemTouchHandler::Declare(Fields& fields) { fields.Required(MT_FIELD(_draggableImage)); }

void UIGameItemTouchHandler::OnCreate() { _lastPressTicks = SharedTime::GetTicks(); }

void UIGameItemTouchHandler::Configure(const GameItem* item) {
    // Only losing the item breaks off a gesture; a change to another item lets it go on.
    if (std::exchange(_item, item) && !item) Abandon();
}

void UIGameItemTouchHandler::OnPointerDown(const PointerEvent& event) {
    if (!_item) return;
    OneClickEvent.Raise();
    _canExecute = true;

    const int64_t now = SharedTime::GetTicks();
    // Ticks are milliseconds, the limit is in seconds. A double click empties the time, so a quick
    // third press starts a new pair instead of making another double click.
    if (!_lastPressTicks || static_cast<float>(now - *_lastPressTicks) / 1000 >= TimeDoubleClick) {
        _lastPressTicks = now;
    } else if (!DoubleClickEvent.IsEmpty()) {
        _canExecute = false;
        _lastPressTicks.reset();
        return DoubleClickEvent.Raise();
    }
    Start(DelayEnabling(event.position));
    _tracking = !_dragBlocked;
    _draggedAmount = 0;
}

Routine UIGameItemTouchHandler::DelayEnabling(Vec2 position) {
    co_await Seconds(TimeLongClick);
    // A drag that began during the delay has cleared the flag, and Abandon stops this routine
    // before the item can be missing.
    if (_canExecute) HintView::ShowFor(*_item, position);
}

void UIGameItemTouchHandler::OnPointerUp(const PointerEvent& event) {
    HintView::Hide();
    StopRoutines();
    if (std::exchange(_canExecute, false) && !event.isCancelled) OneClickPointerUpEvent.Raise();
    // A cancelled touch still puts the picture back, but counts as a drop on nothing.
    EndDrag(_floatingCopy && !event.isCancelled ? RecieverAt(event.position) : nullptr);
}

void UIGameItemTouchHandler::OnDrag(const PointerEvent& event) {
    if (_tracking) {
        if ((_draggedAmount += glm::dot(event.movement, event.movement)) > DragThreshold) Carry(event);
    } else if (const auto list = Scroller()) {
        Scroll(*list, event);
    }
}

void UIGameItemTouchHandler::OnEndDrag(const PointerEvent& event) {
    // The flag is taken before the list is tested, so it is reset even when the list no longer
    // scrolls.
    if (const auto list = Scroller(); std::exchange(_scrolling, false) && list) {
        ScrollUseEvent.Raise();
        list->OnEndDrag(event);
    }
}

Ref<ScrollView> UIGameItemTouchHandler::Scroller() const {
    const auto list = Owner().GetInParents<ScrollView>();
    // A list whose content fits its height counts as none, so a steep drag can then lift the item.
    return list && list->Content().Size().y > list->GetRect().Size().y ? list : nullptr;
}

void UIGameItemTouchHandler::Carry(const PointerEvent& event) {
    HintView::Hide();
    _canExecute = false;
    if (!_floatingCopy) {
        // Judged from the press point: a move of (10, 30) is left to the list, and (30, 10) lifts
        // the item. Clearing _tracking sends the following drag events to Scroll.
        if (Scroller() && IsSteep(event.position - event.pressPosition)) {
            _tracking = false;
            return;
        }
        _floatingCopy = MakeFloatingCopy(*_draggableImage).Owner();
        DragStartedEvent.Raise();
        HideThis(true);
    }
    _floatingCopy->Require<Rect>().SetScreenPosition(event.position);
}

void UIGameItemTouchHandler::Scroll(ScrollView& list, const PointerEvent& event) {
    ScrollUseEvent.Raise();
    if (!std::exchange(_scrolling, true)) list.OnBeginDrag(event);
    list.OnDrag(event);
}

void UIGameItemTouchHandler::EndDrag(const Ref<IGameItemReciever>& receiver) {
    _tracking = false;
    if (!_floatingCopy) return;
    // The handle is emptied before any event goes out: a handler may empty this cell, and the
    // EndDrag that follows from Abandon then returns at once. DragEndedEvent comes before the
    // drop, so the selection is cleared before the item moves.
    std::exchange(_floatingCopy, {})->Destroy();
    HideThis(false);
    DragEndedEvent.Raise();
    if (receiver)
        DragEndHitted.Raise(*receiver);
    else
        DragEndedNotHittedEvent.Raise();
}

void UIGameItemTouchHandler::Abandon() {
    if (std::exchange(_canExecute, false)) HintView::Hide();
    StopRoutines();
    EndDrag(nullptr);
}

void UIGameItemTouchHandler::HideThis(bool hide) {
    // Uses drawn because Draw sets the active flag by whether there is an item, and a redraw
    // during the drag must not mix the two.
    _draggableImage->drawn = !hide;
    if (const auto count = Owner().GetInChildren<Label>(Inactive::Include)) count->drawn = !hide;
    if (const auto cell = Owner().Get<IGameItemReciever>()) cell->HideForDrag(hide);
}

} // namespace mt
