#pragma once

#include <string>
#include <variant>

#include "engine/base/Math.h"

namespace mt {

/// A key by its place on the keyboard, whatever the layout prints on it.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Enter, Escape, Backspace, Tab, Space, Delete, Home, End, Left, Right, Up, Down, Shift, Control
};
// clang-format on

/// What the window, or a test in its place, tells `Input`. Positions are in screen pixels.
namespace InputEvents {

struct FingerDown {
    int id;
    Vec2 position;
};
struct FingerMove {
    int id;
    Vec2 position;
};
struct FingerUp {
    int id;
};
struct KeyDown {
    Key key;
};
struct KeyUp {
    Key key;
};
/// '\b' erases the last character.
struct Text {
    std::string text;
};
/// Positive notches roll away from the player.
struct Wheel {
    float notches;
    Vec2 position;
};
/// The mouse moved while it turns the view; +y is up.
struct Look {
    Vec2 movement;
};

} // namespace InputEvents

using InputEvent =
    std::variant<InputEvents::FingerDown, InputEvents::FingerMove, InputEvents::FingerUp, InputEvents::KeyDown,
                 InputEvents::KeyUp, InputEvents::Text, InputEvents::Wheel, InputEvents::Look>;

} // namespace mt
