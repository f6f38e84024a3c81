#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/MeshPool.h"
#include "engine/render/gl/Programs.h"

namespace mt::gl {

/// Makes the draw calls, into whatever framebuffer is bound, and counts them.
class Painter {
public:
    void BeginFrame();

    /// One of the values that the renderer gives to shaders.
    void Set(const std::string& name, ShaderValue value);
    /// What the next batches refer to. They must last until those are drawn.
    void SetInstances(std::span<const Instance> instances);
    void Draw(const Batch& batch, Variant variant = {});
    /// In any order, and so in fewer calls: small batches of one material go together.
    void DrawPooled(std::span<const Batch> batches, Variant variant);
    void Draw(const DrawList& list);
    /// Makes the programs of the list and brings its textures up to date, so that drawing it later only draws.
    void Prepare(const DrawList& list);
    /// One triangle over the whole viewport, which the shader makes from its vertex numbers. One that only copies the
    /// finished picture is not counted among the scene's draw calls.
    void Cover(const Material& material, bool counted = true);

    Uploads& GetUploads() { return _uploads; }
    const RenderStatistics& Statistics() const { return _statistics; }

private:
    struct Slice {
        Instance instance;
        Vec2 firstTexel;
    };

    bool AddSlices(const Batch& batch);
    void DrawSlices(const Material& material, Variant variant);
    const Program* Use(const Material& material, Variant variant);
    void Count(size_t triangles);

    Uploads _uploads;
    Programs _programs;
    ShaderValues _values;
    RenderStatistics _statistics;
    const Program* _program = nullptr;
    uint64_t _material = 0;

    std::span<const Instance> _instances;
    Buffer _instanceBuffer;

    std::optional<MeshPool> _pool;
    std::vector<Slice> _slices;
    size_t _slicedTriangles = 0;
    VertexArray _sliceArray;
    Buffer _sliceBuffer;

    VertexArray _noVertices;
    VertexArray _flatArray;
    Buffer _flatVertices;
    Buffer _flatIndices;
};

} // namespace mt::gl
