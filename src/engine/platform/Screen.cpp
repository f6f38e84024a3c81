#include "engine/platform/Screen.h"

namespace mt::Screen {
namespace {

IVec2 screenSize = DefaultSize;

}

IVec2 Size() { return screenSize; }

void SetSize(IVec2 size) { screenSize = glm::max(size, 1); }

} // namespace mt::Screen
