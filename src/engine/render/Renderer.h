#pragma once

#include <memory>

#include "engine/render/Bitmap.h"

namespace mt {

/// What a frame took, over all cameras and passes.
struct RenderStatistics {
    int drawCalls = 0;
    int triangles = 0;
};

/// Draws the enabled cameras and then the overlay with OpenGL ES 3.0. It owns everything that is on the graphics card,
/// and all of that is a copy: make one once a context is current, destroy it before the context, and make another if
/// the context is lost. It holds on to nothing of the game's, so it may outlast a restart.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// Into the window, which needs no depth, stencil or samples of its own.
    void Draw(IVec2 size);
    /// Into a picture instead, of any size whatever the window's.
    Bitmap Capture(IVec2 size);

    /// Of the last frame.
    const RenderStatistics& Statistics() const;

private:
    class Pipeline;
    std::unique_ptr<Pipeline> _pipeline;
};

} // namespace mt
