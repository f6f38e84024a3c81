/*
 * Slides the content rectangle behind a clipping window and keeps a thumb in step. Drags, the
 * wheel, flings and calls from code all end in Place, which clamps the offset and writes the
 * content's position. The offset is not stored but read back from that position. While a finger
 * drags, the late frame measures a speed, and after the release it lets that speed run down.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace mt {
namespace {

constexpr float UnitsPerNotch = 110;
/// How fast a flung list loses its speed, per second.
constexpr float Friction = 5;

} // namespace

void ScrollView::Declare(Fields& fields) {
    fields.Required("content", _content);
    fields.Optional("thumb", _thumb);
    fields.Optional("horizontal", _horizontal);
    fields.Optional("centers", _centers);
}

void ScrollView::OnCreate() {
    GetRect().clips = true;
    if (const Ref<Graphic> graphic = Owner().Get<Graphic>()) graphic->touchable = true;
}

void ScrollView::OnDisable() {
    _dragging = false;
    _speed = 0;
}

// Centred content can stand at a negative place, say -50, which still counts as offset 0.
float ScrollView::Offset() const { return std::max(_horizontal ? -_content->position.x : _content->position.y, 0.0f); }

void ScrollView::ScrollTo(float offset) {
    // The layout runs first, so that Place clamps against the content's present size.
    if (const Ref<Layout> layout = _content->Owner().Get<Layout>()) layout->Arrange();
    _speed = 0;
    Place(offset);
}

void ScrollView::Place(float offset) {
    const float window = GetRect().Size()[Axis()];
    const float length = std::max(_content->Size()[Axis()], window);
    offset = std::clamp(offset, 0.0f, length - window);
    // Set aside from the offset, which stays 0 while everything fits.
    const float inset = _centers ? (length - _content->Size()[Axis()]) / 2 : 0;
    _content->position[Axis()] = _horizontal ? inset - offset : offset - inset;
    if (!_thumb) return;

    _thumb->Owner().Parent()->SetActive(length > window + 1);
    // Vertical anchors count from the bottom: window 400, length 1000 and offset 150 put the thumb
    // from 0.45 to 0.85.
    const float start = (_horizontal ? offset : length - window - offset) / length;
    _thumb->anchor.min[Axis()] = start;
    _thumb->anchor.max[Axis()] = start + window / length;
}

void ScrollView::Reveal(const Rect& item) {
    ScrollTo(Offset());
    const Placement window = GetRect().Place();
    const ScreenBox box = item.Place().Box();
    const float below = window.ToLocal(box.min)[Axis()];
    const float above = window.ToLocal(box.max)[Axis()] - window.size[Axis()];
    // An item that ends 30 below a vertical window gives -30, and the offset grows by 30.
    const float shift = std::max(above, 0.0f) + std::min(below, 0.0f);
    ScrollTo(Offset() + (_horizontal ? shift : -shift));
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    _dragging = true;
    _speed = 0;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const float moved = event.movement[Axis()] / Canvas::ScaleFactor();
    // Not ScrollTo, which would wipe the speed that the drag is building up.
    Place(Offset() + (_horizontal ? -moved : moved));
}

void ScrollView::OnWheel(float notches) { ScrollTo(Offset() - notches * UnitsPerNotch); }

void ScrollView::OnLateFrame() {
    const float seconds = Time::UnscaledDelta();
    // Averaging with the old speed evens out jerks. A frame of no length is left out, as it would
    // divide by zero.
    if (_dragging && seconds > 0) _speed = Lerp(_speed, (Offset() - _lastOffset) / seconds, 0.5f);
    if (!_dragging) _speed = std::abs(_speed) < 10 ? 0 : _speed * std::exp(-Friction * seconds);
    // Runs at rest too, so that the offset is clamped again after the content or the window
    // changes size.
    Place(Offset() + (_dragging ? 0 : _speed * seconds));
    _lastOffset = Offset();
}

} // namespace mt
