#pragma once

#include "engine/ui/Pointers.h"

namespace mt {

/// Slides a longer rectangle behind its own, by finger or wheel. The content hangs from the top, or from the left.
/// Something inside that takes drags for itself can still pass them on by calling the three drag hooks.
class ScrollView : public Widget, public IDragHandler, public IWheelHandler {
public:
    void Declare(Fields& fields) override;

    Rect& Content() const { return *_content; }
    /// From the start, in canvas units.
    float Offset() const;
    void ScrollTo(float offset);
    /// Scrolls as little as it takes to show a rectangle of the content.
    void Reveal(const Rect& item);

    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { _dragging = false; }
    void OnWheel(float notches) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnLateFrame() override;
    int Axis() const { return _horizontal ? 0 : 1; }
    void Place(float offset);

    Ref<Rect> _content;
    /// Shows the position along its parent, which is hidden when everything fits.
    Ref<Rect> _thumb;
    bool _horizontal = false;
    /// Content shorter than the view stands in its middle.
    bool _centers = false;
    bool _dragging = false;
    float _speed = 0;
    float _lastOffset = 0;
};

} // namespace mt
