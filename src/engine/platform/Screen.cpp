/*
 * Holds the surface's size and two wishes about the display, with sizes and frame caps forced into
 * range as they are set.
 */
#include "engine/platform/Screen.h"

#include "engine/base/Global.h"

namespace mt::Screen {
namespace {

IVec2 screenSize = DefaultSize;
Global<int> Cap{[] { return 60; }};
Global<bool> Awake;

} // namespace

IVec2 Size() { return screenSize; }

// A size of 0 by 0 is held as 1 by 1, so `Aspect` never divides by zero.
void SetSize(IVec2 size) { screenSize = glm::max(size, 1); }

int FrameRateCap() { return *Cap; }

void SetFrameRateCap(int framesPerSecond) { *Cap = std::max(framesPerSecond, 0); }

bool KeepsAwake() { return *Awake; }

void SetKeepAwake(bool keepAwake) { *Awake = keepAwake; }

} // namespace mt::Screen
