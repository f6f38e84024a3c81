#pragma once

#include "engine/base/Math.h"

namespace mt {

/// The surface that the game is drawn on, in pixels, with the origin at the bottom left.
namespace Screen {

inline constexpr IVec2 DefaultSize{1280, 720};

/// Never less than 1 by 1.
IVec2 Size();
inline float Aspect() { return float(Size().x) / float(Size().y); }

/// For the window, or a test in its place. Like a window, the size outlasts a restart.
void SetSize(IVec2 size);

/// The most frames a second; 0 leaves it to the display. 60 until set.
int FrameRateCap();
void SetFrameRateCap(int framesPerSecond);

/// Whether the display is kept from going to sleep while the game runs. Off until set.
bool KeepsAwake();
void SetKeepAwake(bool keepAwake);

} // namespace Screen
} // namespace mt
