#pragma once

#include <optional>

#include "engine/ui/Forward.h"
#include "engine/ui/Pointers.h"
#include "screens/cells/IGameItemReciever.h"

namespace mt {

/// Makes a cell's gestures of a finger: tap, double tap, a long press for the item's hint, and a drag that carries a
/// copy of its picture to another cell. In a list that scrolls, a steep move scrolls instead.
class UIGameItemTouchHandler : public Widget, public IPressHandler, public IHoverHandler, public IDragHandler {
public:
    static constexpr float TimeDoubleClick = 0.3f;
    static constexpr float TimeLongClick = 0.3f;

    /// At every press, before anything else.
    Signal<> OneClickEvent;
    /// A press has ended as a tap, which a long press does too.
    Signal<> OneClickPointerUpEvent;
    Signal<> DoubleClickEvent;
    Signal<> DragStartedEvent;
    /// Before one of the next two.
    Signal<> DragEndedEvent;
    Signal<IGameItemReciever&> DragEndHitted;
    Signal<> DragEndedNotHittedEvent;
    Signal<> ScrollUseEvent;

    void Declare(Fields& fields) override;

    /// Without an item it ignores presses, and gives up the gesture that is under way.
    void Configure(const GameItem* item);
    const GameItem* Item() const { return _item; }
    /// Taps and the long press go on working.
    void BlockDrag(bool block) { _dragBlocked = block; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent&) override { StopRoutines(); }
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnDisable() override { Abandon(); }

    Routine DelayEnabling(Vec2 position);
    /// The list around the cell, if it is long enough to scroll.
    Ref<ScrollView> Scroller() const;
    void Carry(const PointerEvent& event);
    void Scroll(ScrollView& list, const PointerEvent& event);
    void EndDrag(const Ref<IGameItemReciever>& receiver);
    void Abandon();
    void HideThis(bool hide);

    const GameItem* _item = nullptr;
    Ref<Image> _draggableImage;
    Ref<Node> _floatingCopy;
    std::optional<int64_t> _lastPressTicks;
    /// The sum of the squares of the moves, in pixels.
    float _draggedAmount = 0;
    /// The press still counts as a tap.
    bool _canExecute = false;
    /// The press may turn into a drag, or has.
    bool _tracking = false;
    bool _scrolling = false;
    bool _dragBlocked = false;
};

/// A copy of a picture above all views, in the same place.
Image& MakeFloatingCopy(const Image& image);

} // namespace mt
