/*
 * Turns SDL's window events into the engine's input events. The left mouse button and touches
 * become numbered fingers, and the mouse shares finger 0 with the first touch slot, so whichever
 * holds it keeps the other out. Holding the right button switches to looking, where motion is sent
 * as relative steps and the pointer's last position is kept. Positions are sent in screen pixels
 * with y pointing up.
 */
#include "engine/desktop/InputTranslator.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace mt {
namespace {

using namespace InputEvents;

// Maps by offset within a run, so `Key` must list A to Z, then 1 to 9 and 0, in SDL's unbroken
// order, and likewise F1 to F12. Scancodes name places on the keyboard, whatever its layout.
Key KeyAt(SDL_Scancode code) {
    const auto inRun = [code](SDL_Scancode firstCode, Key first) { return Key(int(first) + code - firstCode); };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_0) return inRun(SDL_SCANCODE_A, Key::A);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return inRun(SDL_SCANCODE_F1, Key::F1);
    switch (code) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return Key::Control;
        default: return Key::None;
    }
}

} // namespace

void InputTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return OnMouseButton(event.button);
        case SDL_MOUSEMOTION: return OnMouseMotion(event.motion);
        case SDL_MOUSEWHEEL: return Input::Send(Wheel{event.wheel.preciseY, ToPixels(_mouse)});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return OnTouch(event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return OnKey(event.key);
        case SDL_TEXTINPUT: return Input::Send(Text{event.text.text});
        default: return;
    }
}

// Forgets what is held, so that a release arriving later finds no press here and sends no second
// FingerUp.
void InputTranslator::ReleaseAll() {
    SetLooking(false);
    _mouseIsDown = false;
    _touches = {};
    Input::ReleaseAll();
}

void InputTranslator::OnMouseButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Frozen while looking, as SetLooking puts the pointer back at this position.
    if (!_looking) _mouse = {event.x, event.y};
    if (event.button == SDL_BUTTON_RIGHT) SetLooking(down);
    if (event.button != SDL_BUTTON_LEFT) return;
    // While the pointer is hidden, a click would press something that the player cannot aim at.
    if (down && !_looking && !_touches[0]) {
        _mouseIsDown = true;
        Input::Send(FingerDown{0, ToPixels(_mouse)});
    } else if (!down && std::exchange(_mouseIsDown, false)) {
        // Sent only if the press was sent, even when looking began in between; otherwise finger 0
        // would stay down.
        Input::Send(FingerUp{0});
    }
}

void InputTranslator::OnMouseMotion(const SDL_MouseMotionEvent& event) {
    // SDL counts y downwards, hence the sign.
    if (_looking) return Input::Send(Look{Vec2(event.xrel, -event.yrel)});
    _mouse = {event.x, event.y};
    if (_mouseIsDown) Input::Send(FingerMove{0, ToPixels(_mouse)});
}

void InputTranslator::OnTouch(const SDL_TouchFingerEvent& event) {
    // A laptop's touch pad reports fingers too, but they are not on the screen.
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.touchId);
    if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return;

    // The index of the slot is the finger's number. A new touch takes the first empty slot,
    // starting at 1 while the mouse holds finger 0; later events find the slot by SDL's finger id.
    const auto slot = event.type == SDL_FINGERDOWN
                          ? std::find(_touches.begin() + _mouseIsDown, _touches.end(), std::nullopt)
                          : std::find(_touches.begin(), _touches.end(), event.fingerId);
    // A touch that found no empty slot is never stored, so its moves and its release end here too.
    if (slot == _touches.end()) return;
    const int id = int(slot - _touches.begin());
    // SDL gives touches as fractions from the top left: y 0.25 on a screen 1000 pixels high
    // becomes 750.
    const Vec2 position = Vec2(event.x, 1 - event.y) * Vec2(Screen::Size());
    if (event.type == SDL_FINGERDOWN) {
        *slot = event.fingerId;
        Input::Send(FingerDown{id, position});
    } else if (event.type == SDL_FINGERMOTION) {
        Input::Send(FingerMove{id, position});
    } else {
        slot->reset();
        Input::Send(FingerUp{id});
    }
}

void InputTranslator::OnKey(const SDL_KeyboardEvent& event) {
    const Key key = KeyAt(event.keysym.scancode);
    if (event.type == SDL_KEYUP) return Input::Send(KeyUp{key});
    // SDL's text input does not report Backspace, so it is sent as text here, key repeats
    // included, while KeyDown goes out once per press.
    if (key == Key::Backspace) Input::Send(Text{"\b"});
    if (!event.repeat) Input::Send(KeyDown{key});
}

void InputTranslator::SetLooking(bool looking) {
    // Without a change nothing may happen, or ReleaseAll would warp a pointer that was never
    // captured.
    if (std::exchange(_looking, looking) == looking) return;
    // Warped while still captured, so that the pointer comes back where it vanished.
    if (!looking) SDL_WarpMouseInWindow(_window, _mouse.x, _mouse.y);
    SDL_SetRelativeMouseMode(looking ? SDL_TRUE : SDL_FALSE);
}

Vec2 InputTranslator::ToPixels(IVec2 point) const {
    IVec2 points;
    SDL_GetWindowSize(_window, &points.x, &points.y);
    // Aims at the middle of the point: in a window of 800x600 points and 1600x1200 pixels, (0, 0)
    // becomes (1, 1), then (1, 1199) once y is flipped. The lower bound of 1 avoids dividing by a
    // zero size.
    const Vec2 pixels = (Vec2(point) + 0.5f) * Vec2(Screen::Size()) / Vec2(glm::max(points, 1));
    return {pixels.x, float(Screen::Size().y) - pixels.y};
}

} // namespace mt
