#include "support/Shot.h"

#include <fmt/format.h>

#include "engine/desktop/Window.h"
#include "engine/platform/Screen.h"
#include "support/Test.h"

namespace mt::test {

Renderer& OffscreenRenderer() {
    struct Stand {
        Window window{{.size = {16, 16}, .offscreen = true}};
        Renderer renderer;
    };
    // Never taken down: at exit the graphics driver may be gone before it.
    static Stand* const stand = new Stand;
    return stand->renderer;
}

Bitmap Picture() { return OffscreenRenderer().Capture(Screen::Size()); }

Bitmap Shot(std::string_view name) {
    Bitmap picture = Picture();
    picture.SavePng(SourceFolder() / "build/shots" / fmt::format("{}.png", name));
    return picture;
}

} // namespace mt::test
