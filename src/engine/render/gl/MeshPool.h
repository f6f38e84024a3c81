#pragma once

#include <unordered_map>

#include "engine/render/Drawable.h"
#include "engine/render/gl/Handle.h"

namespace mt::gl {

/// Meshes cut into equal slices of triangles and kept in one texture, from which the vertex shader reads them itself.
/// One instanced call can then draw slices of many different meshes, which OpenGL ES 3.0 has no other way to do.
class MeshPool {
public:
    // As in "Shaders/Include/Vertex".
    static constexpr int SliceTriangles = 32;
    static constexpr int SliceVertices = SliceTriangles * 3;
    static constexpr int SliceTexels = SliceVertices * 2;

    MeshPool();

    void BeginFrame() { ++_frame; }
    /// The first texel of each of the mesh's slices, good for this frame. Empty when there is no room.
    std::span<const IVec2> SlicesOf(const MeshPtr& mesh);

private:
    struct Resident {
        std::weak_ptr<const Mesh> original;
        uint64_t revision = 0;
        std::vector<IVec2> slices;
        int64_t lastUsed = 0;
    };

    void EvictIdle();

    TextureObject _texture;
    std::vector<IVec2> _free;
    std::unordered_map<const Mesh*, Resident> _residents;
    int64_t _frame = 0;
};

} // namespace mt::gl
