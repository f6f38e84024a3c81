#pragma once

#include <utility>

#include <GLES3/gl3.h>

namespace mt::gl {

/// Owns one object of the current context.
template <auto Generate, auto Delete>
class Handle {
public:
    Handle() { Generate(1, &_name); }
    Handle(Handle&& other) noexcept : _name(std::exchange(other._name, 0)) {}
    Handle& operator=(Handle other) noexcept {
        std::swap(_name, other._name);
        return *this;
    }
    ~Handle() { Delete(1, &_name); }

    operator GLuint() const { return _name; }

private:
    GLuint _name = 0;
};

using Buffer = Handle<glGenBuffers, glDeleteBuffers>;
using VertexArray = Handle<glGenVertexArrays, glDeleteVertexArrays>;
using TextureObject = Handle<glGenTextures, glDeleteTextures>;
using Renderbuffer = Handle<glGenRenderbuffers, glDeleteRenderbuffers>;
using Framebuffer = Handle<glGenFramebuffers, glDeleteFramebuffers>;

/// As in "Shaders/Include/Vertex". An instance takes four places.
enum Attribute : GLuint { PositionAt, NormalAt, ColorAt, UvAt, SwayAndBoneAt, InstanceAt, SliceAt = InstanceAt + 4 };

/// Enables an attribute and points it into the bound array buffer.
inline void Point(GLuint attribute, int count, GLenum type, size_t stride, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset)); // NOLINT: the interface takes offsets as pointers.
}

/// Of the bound texture.
inline void SetSampling(GLint whenSmaller, GLint whenLarger, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, whenSmaller);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, whenLarger);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

} // namespace mt::gl
