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
    /// The colours so far, one to a pixel, where the stage has one sample to a pixel or a blit can resolve them.
    const Plane& Resolve() const;
    /// The colours of several samples to a pixel as a texture that shaders can read, where the context has them, and
    /// none otherwise; `Picture` takes what a shader resolves them to.
    GLuint SampledTexture() const { return _sampledTexture ? GLuint(*_sampledTexture) : 0; }
    /// The samples to a pixel of that texture.
    int TextureSamples() const { return _textureSamples; }
    const Plane& Picture() const { return _picture; }
    const Plane& ResolveDepth();

private:
    GLuint Target() const { return _sampledColor || _sampledTexture ? _sampled : _picture.framebuffer; }

    int _samples;
    Plane _picture;
    Framebuffer _sampled;
    std::optional<Renderbuffer> _sampledColor;
    std::optional<TextureObject> _sampledTexture;
    GLint _textureSamples = 0;
    Renderbuffer _depthAndStencil;
    std::optional<Plane> _depth;
};

} // namespace mt::gl
