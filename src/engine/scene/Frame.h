#pragma once

#include <cstdint>

#include "engine/base/Signal.h"

namespace mt {

/// Game time, which stands still within a frame.
namespace Time {

/// This frame's length in seconds: capped at 0.1, then multiplied by the scale.
float Delta();
float UnscaledDelta();
/// The sum of all frame lengths.
double Now();
double UnscaledNow();
int64_t FrameCount();
float Scale();
void SetScale(float scale);

} // namespace Time

/// Where the engine's facilities join the frame. A frame runs: `Input`, `Pointers`, pending starts, frame steps,
/// routines and tweens, `Agents`, `Contacts`, `Animators`, late steps, `Effects`, `Layout`, `Drawing`, end-of-frame
/// routines, frees, and then a pending scene switch or quit.
enum class Stage { Input, Pointers, Agents, Contacts, Animators, Effects, Layout, Drawing };

namespace Frame {

Signal<>& On(Stage stage);

/// Runs one frame, `seconds` after the last.
void Step(float seconds);

/// Tells the components on active nodes, when the state changes. Whoever runs the frames stops doing so while paused.
void SetPaused(bool paused);
bool IsPaused();

/// Asks for the next frame at once, rather than on the beat that whoever runs the frames keeps to: for work that goes a
/// step further in each frame, which the player waits for.
void Hurry();
/// Whether the next frame is wanted at once: asked for since the last frame began, or a scene is being loaded.
bool IsHurried();

/// Asks to quit at the end of the frame.
void RequestQuit();
/// Runs the quit hooks, once. The objects themselves go with `ResetGlobals`.
void Quit();
bool HasQuit();

} // namespace Frame
} // namespace mt
