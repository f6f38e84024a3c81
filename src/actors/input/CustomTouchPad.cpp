/*
 * Adds up drag movement between frames and turns it into axis values once a frame. The axes hold a
 * turn and not a position, so a frame without movement writes 0.
 */
#include "actors/input/CustomTouchPad.h"

#include "services/settings/SettingsController.h"

namespace mt {
namespace {

constexpr float MiddleSetting = 5;

} // namespace

void CustomTouchPad::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_horAxisName));
    fields.Optional(MT_FIELD(_vertAxisName));
    fields.Optional(MT_FIELD(_sensetivity));
}

void CustomTouchPad::OnCreate() {
    _vertAxis = CustomAxis::Register(_vertAxisName);
    _horAxis = CustomAxis::Register(_horAxisName);
}

void CustomTouchPad::OnDisable() {
    *_horAxis = *_vertAxis = {};
    _dragged = {};
}

void CustomTouchPad::OnDrag(const PointerEvent& event) { _dragged += event.movement; }

void CustomTouchPad::OnFrame() {
    // At a setting of 5 a drag of 100 pixels turns the view by 100 * 0.15 = 15 degrees, and at 10
    // by 30.
    const float scale = _sensetivity * SettingsController::GetSettingsByType(SettingsType::Sensetivity) / MiddleSetting;
    // Taken and cleared together, so no movement is counted twice.
    const Vec2 finger = std::exchange(_dragged, {}) * scale;
    const Vec2 mouse = Pointers::LookAxesFor(Owner()) * scale;
    *_horAxis = {.Value = finger.x, .DeviceValue = mouse.x};
    *_vertAxis = {.Value = finger.y, .DeviceValue = mouse.y};
}

} // namespace mt
