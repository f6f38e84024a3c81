/*
 * Turns finger drags and move keys into two named axes. A press brings ring and knob under the
 * finger, a drag writes `Value` as a share of the range, and `Rest` zeroes it and restores the
 * layout. `DeviceValue` is rewritten every frame from the keys, apart from the finger's part.
 */
#include "actors/input/CustomJoyStick.h"

#include "engine/ui/Canvas.h"

namespace mt {

void CustomJoyStick::JoystickType::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(Name));
    fields.Optional(MT_FIELD(HideOnRelease));
    fields.Required(MT_FIELD(StartPos));
}

void CustomJoyStick::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_joystickType));
    fields.Optional(MT_FIELD(_actualType));
    fields.Optional(MT_FIELD(_movementRange));
    fields.Required(MT_FIELD(_joystickBase));
    fields.Required(MT_FIELD(_stick));
    fields.Optional(MT_FIELD(_vertAxisName));
    fields.Optional(MT_FIELD(_horAxisName));
}

void CustomJoyStick::SetNewType(int type) {
    if (type < 0 || type >= std::ssize(_joystickType)) throw Error("the stick has no layout {}", type);
    _actualType = type;
    // The axes must exist before `Rest`, which writes to them. Registering again also puts this
    // stick's axes back under their names if another control had replaced them.
    _vertAxis = CustomAxis::Register(_vertAxisName);
    _horAxis = CustomAxis::Register(_horAxisName);
    Rest();
}

void CustomJoyStick::OnPointerDown(const PointerEvent& event) {
    _joystickBase->SetScreenPosition(event.position);
    _stick->SetScreenPosition(event.position);
    SetShown(true);
    _isPressed = true;
}

void CustomJoyStick::OnDrag(const PointerEvent& event) {
    if (!_isPressed) return;
    const Vec2 ring = _joystickBase->ScreenPosition();
    // Scaled from canvas units to those of the screen. With a scale of 2 and a range of 80 the
    // limit is 160, so a drag of 80 to the right gives 0.5 and one of 240 is clamped and gives 1.
    const float limit = Canvas::ScaleFactor() * _movementRange;
    const Vec2 offset = ClampLength(event.position - ring, limit);
    _stick->SetScreenPosition(ring + offset);
    _horAxis->Value = offset.x / limit;
    _vertAxis->Value = offset.y / limit;
}

void CustomJoyStick::OnDisable() {
    Rest();
    _horAxis->DeviceValue = _vertAxis->DeviceValue = 0;
}

void CustomJoyStick::OnFrame() {
    // Lets go when no finger is left on the screen, even if no `OnPointerUp` has come.
    if (_isPressed && Input::Fingers().empty()) Rest();
    const Vec2 keys = Pointers::MoveAxesFor(Owner());
    _horAxis->DeviceValue = keys.x;
    _vertAxis->DeviceValue = keys.y;
}

void CustomJoyStick::Rest() {
    const JoystickType& layout = _joystickType[_actualType];
    _joystickBase->position = _stick->position = layout.StartPos;
    _horAxis->Value = _vertAxis->Value = 0;
    _isPressed = false;
    SetShown(!layout.HideOnRelease);
}

void CustomJoyStick::SetShown(bool shown) {
    _joystickBase->Owner().SetActive(shown);
    _stick->Owner().SetActive(shown);
}

} // namespace mt
