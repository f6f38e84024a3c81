#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/Programs.h"

namespace mt::gl {

/// Makes the draw calls, into whatever framebuffer is bound, and counts them.
class Painter {
public:
    void BeginFrame();

    /// One of the values that the renderer gives to shaders.
    void Set(const std::string& name, ShaderValue value);
    /// What the next batches refer to.
    void SetInstances(std::span<const Instance> instances);
    void Draw(const Batch& batch, Variant variant = {});
    void Draw(const DrawList& list);
    /// One triangle over the whole viewport, which the shader makes from its vertex numbers.
    void Cover(const Material& material);

    Uploads& GetUploads() { return _uploads; }
    const RenderStatistics& Statistics() const { return _statistics; }

private:
    const Program* Use(const Material& material, Variant variant);
    void Count(size_t triangles);

    Uploads _uploads;
    Programs _programs;
    ShaderValues _values;
    RenderStatistics _statistics;
    const Program* _program = nullptr;
    uint64_t _material = 0;

    Buffer _instances;
    VertexArray _noVertices;
    VertexArray _flatArray;
    Buffer _flatVertices;
    Buffer _flatIndices;
};

} // namespace mt::gl
