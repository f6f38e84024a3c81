#include "engine/render/gl/Surfaces.h"

#include <GLES3/gl31.h>

#include "engine/base/Error.h"

namespace mt::gl {
namespace {

void Attach(GLuint buffer, GLenum attachment, GLenum format, IVec2 size, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

void Copy(GLuint from, const Plane& to, GLbitfield what) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
    glBlitFramebuffer(0, 0, to.size.x, to.size.y, 0, 0, to.size.x, to.size.y, what, GL_NEAREST);
}

/// Whether shaders can read a texture of this many samples to a pixel.
bool ReadsSamples(int samples) {
    GLint major = 0, minor = 0, most = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 1)) return false;
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &most);
    return samples <= most;
}

} // namespace

Plane::Plane(IVec2 planeSize, GLenum format) : size(planeSize) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
    const GLint filter = format == GL_DEPTH24_STENCIL8 ? GL_NEAREST : GL_LINEAR;
    SetSampling(filter, filter, GL_CLAMP_TO_EDGE);
    if (format == GL_DEPTH_COMPONENT16)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, format == GL_RGBA8 ? GL_COLOR_ATTACHMENT0 : GL_DEPTH_ATTACHMENT,
                           GL_TEXTURE_2D, texture, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Stage::Stage(IVec2 size, int samples) : _samples(samples), _picture(size, GL_RGBA8) {
    if (samples > 1) {
        glBindFramebuffer(GL_FRAMEBUFFER, _sampled);
        // A texture of samples where the context can read one, so that they are resolved by a drawing, whose program
        // the driver keeps between runs, rather than by a blit, whose shader it compiles anew on every start.
        if (ReadsSamples(samples)) {
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, _sampledTexture.emplace());
            glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, size.x, size.y, GL_TRUE);
            // The driver may give more samples than were asked for; the drawing that resolves them takes them all.
            glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &_textureSamples);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, *_sampledTexture,
                                   0);
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        } else {
            Attach(_sampledColor.emplace(), GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples);
        }
    }
    Attach(_depthAndStencil, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, size, samples);
    // A texture and a buffer of samples that the driver cannot put together: the colours go to a buffer, and a blit
    // resolves them.
    if (_sampledTexture && glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, 0, 0);
        _sampledTexture.reset();
        Attach(_sampledColor.emplace(), GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples);
    }
}

void Stage::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, Target());
    glViewport(0, 0, Size().x, Size().y);
}

const Plane& Stage::Resolve() const {
    if (_sampledTexture) throw Error("a stage of a texture of samples is resolved by a drawing");
    if (_sampledColor) Copy(_sampled, _picture, GL_COLOR_BUFFER_BIT);
    return _picture;
}

const Plane& Stage::ResolveDepth() {
    if (!_depth) _depth.emplace(Size(), GL_DEPTH24_STENCIL8);
    Copy(Target(), *_depth, GL_DEPTH_BUFFER_BIT);
    return *_depth;
}

} // namespace mt::gl
