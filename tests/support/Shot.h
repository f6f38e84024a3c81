#pragma once

#include <string_view>

#include "engine/render/Renderer.h"

namespace mt::test {

/// Draws the scene as the last frame left it, at the screen's size. This is the only drawing that tests do.
Bitmap Picture();
/// Also writes the picture to build/shots/NAME.png.
Bitmap Shot(std::string_view name);

/// The renderer behind the pictures, with a context of its own. It lasts as long as the process.
Renderer& OffscreenRenderer();

} // namespace mt::test
