/*
 * Turns a press or a drag along a track into a value between two ends. Both go through OnDrag to
 * SetValue, which announces a change. SetValueQuietly rounds, clamps and moves the fill and the
 * handle, and it also brings the loaded value into range.
 */
#include "engine/ui/Slider.h"

namespace mt {

void Slider::Declare(Fields& fields) {
    Control::Declare(fields);
    fields.Optional(MT_FIELD(min));
    fields.Optional(MT_FIELD(max));
    fields.Check(min <= max, "max", "must not be below min");
    fields.Optional("value", _value);
    fields.Optional("wholeNumbers", _wholeNumbers);
    fields.Optional("fill", _fill);
    fields.Optional("handle", _handle);
    fields.Optional(MT_FIELD(onChanged));
}

void Slider::OnCreate() {
    Control::OnCreate();
    SetValueQuietly(_value);
}

void Slider::SetValueQuietly(float value) {
    // Rounds before clamping, so that fractional ends hold: 2.7 in whole numbers with a max of 2.5
    // gives 2.5.
    _value = std::max(min, std::min(_wholeNumbers ? std::nearbyint(value) : value, max));
    const float share = InverseLerp(min, max, _value);
    if (_fill) _fill->fillAmount = share;
    if (_handle) _handle->anchor = Anchor::At({share, 0.5f});
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueQuietly(value);
    // Compared after rounding, so a drag from 2.1 to 2.3 in whole numbers raises nothing.
    if (_value != before) onChanged.Raise(_value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    const Placement track = (_handle ? *_handle->Parent() : GetRect()).Place();
    if (IsInteractable()) SetValue(Lerp(min, max, track.ToLocal(event.position).x / track.size.x));
}

} // namespace mt
