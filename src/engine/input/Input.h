#pragma once

#include <span>
#include <string>

#include "engine/input/InputEvent.h"

namespace mt {

/// A touch on the screen. The left mouse button is finger 0.
struct Finger {
    /// `Cancelled` ends a touch that the player did not lift: it is an "up" that must not click.
    enum class Phase { Began, Moved, Resting, Ended, Cancelled };

    int id = 0;
    Phase phase = Phase::Began;
    /// In pixels from the bottom left.
    Vec2 position;
    /// Since the last frame.
    Vec2 movement;

    bool IsLifted() const { return phase == Phase::Ended || phase == Phase::Cancelled; }
};

/// The devices as they stand during this frame, whatever the interface has made of them. A press and its release never
/// share a frame, so a reader that asks once a frame misses nothing.
namespace Input {

/// In the order in which they came down. A finger is still listed in the frame in which it is lifted.
std::span<const Finger> Fingers();

bool IsHeld(Key key);
bool IsAnyHeld();
bool WentDown(Key key);
bool WentUp(Key key);
/// Whether this frame's lifted fingers and keys were taken away by `ReleaseAll`, not let go by the player.
bool WasInterrupted();

/// Notches rolled in this frame, positive away from the player, and where the mouse stood.
float Wheel();
Vec2 WheelPosition();
/// By how many pixels the first two fingers moved apart in this frame. The wheel counts too: away is apart.
float Pinch();

/// WASD and the arrows: x right, y forward, no longer than 1. Zero while typing.
Vec2 MoveAxes();
/// Pixels that the mouse moved in this frame with its right button held: x right, y up.
Vec2 LookAxes();

/// What was typed in this frame. '\b' erases the last character.
const std::string& TypedText();
/// Set by the text field that has the keyboard.
void SetTyping(bool typing);
bool IsTyping();

/// Queues an event for the coming frames.
void Send(InputEvent event);
/// Drops the queue and lets go of every finger and key in the next frame.
void ReleaseAll();
/// Takes in the queue. Whoever drives the frames calls this before each.
void BeginFrame();

} // namespace Input
} // namespace mt
