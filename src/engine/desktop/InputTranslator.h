#pragma once

#include <array>
#include <optional>

#include <SDL.h>

#include "engine/base/Math.h"

namespace mt {

/// Turns SDL's mouse, touch and keyboard events into those of `Input`.
class InputTranslator {
public:
    explicit InputTranslator(SDL_Window* window) : _window(window) {}

    void Translate(const SDL_Event& event);
    /// Lets go of every finger and key, and of the pointer.
    void ReleaseAll();

private:
    void OnMouseButton(const SDL_MouseButtonEvent& event);
    void OnMouseMotion(const SDL_MouseMotionEvent& event);
    void OnTouch(const SDL_TouchFingerEvent& event);
    void OnKey(const SDL_KeyboardEvent& event);
    void SetLooking(bool looking);
    Vec2 ToPixels(IVec2 point) const;

    SDL_Window* _window;
    /// In the window's points. It stands still while the mouse turns the view.
    IVec2 _mouse;
    bool _mouseIsDown = false;
    bool _looking = false;
    /// The touch that each finger number stands for.
    std::array<std::optional<SDL_FingerID>, 10> _touches;
};

} // namespace mt
