#pragma once

#include <optional>

#include "engine/base/Math.h"
#include "engine/render/gl/Handle.h"

namespace mt::gl {

/// A texture that can be drawn into.
struct Plane {
    /// `format` is one of RGBA8, DEPTH_COMPONENT16 and DEPTH24_STENCIL8.
    Plane(IVec2 size, GLenum format);

    IVec2 size;
    TextureObject texture;
    Framebuffer framebuffer;
};

/// Where cameras draw: colour, depth and stencil, with several samples to a pixel if asked for.
class Stage {
public:
    Stage(IVec2 size, int samples);

    IVec2 Size() const { return _picture.size; }
    int Samples() const { return _samples; }
    void Bind() const;
    /// The colours so far, one to a pixel.
    const Plane& Resolve() const;
    const Plane& ResolveDepth();

private:
    GLuint Target() const { return _sampledColor ? _sampled : _picture.framebuffer; }

    int _samples;
    Plane _picture;
    Framebuffer _sampled;
    std::optional<Renderbuffer> _sampledColor;
    Renderbuffer _depthAndStencil;
    std::optional<Plane> _depth;
};

} // namespace mt::gl
