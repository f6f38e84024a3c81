#pragma once

#include <unordered_map>

#include "engine/render/Drawable.h"
#include "engine/render/gl/Handle.h"

namespace mt::gl {

struct PackedVertex {
    Vec3 position;
    std::array<int8_t, 4> normal;
    Pixel color;
    Vec2 uv;
    Vec2 swayAndBone;
};

PackedVertex Pack(const Vertex& vertex);

/// The graphics card's copies of meshes and textures: made on first use, brought up to date on later ones, and dropped
/// when the original is gone.
class Uploads {
public:
    /// Binds the mesh's vertex array; its indices are 32-bit.
    void Bind(const MeshPtr& mesh);
    /// Binds to the active unit. None gives plain white.
    GLuint Bind(const TexturePtr& texture);
    void DropOrphans();

private:
    struct MeshCopy {
        std::weak_ptr<const Mesh> original;
        uint64_t revision = 0;
        VertexArray array;
        Buffer vertices;
        Buffer indices;
    };
    struct TextureCopy {
        std::weak_ptr<const Texture> original;
        int revision = 0;
        IVec2 size;
        TextureObject object;
    };

    std::unordered_map<const Mesh*, MeshCopy> _meshes;
    std::unordered_map<const Texture*, TextureCopy> _textures;
    TexturePtr _white = std::make_shared<Texture>(Bitmap({1, 1}, {255, 255, 255, 255}));
};

} // namespace mt::gl
