#pragma once

#include "engine/model/terrain/HeightField.h"
#include "engine/render/Mesh.h"

namespace mt {

/// Makes the meshes of a height field, which must outlive it.
class TerrainMesher {
public:
    TerrainMesher(const HeightField& field, const TerrainShape& shape);

    /// The chunk whose first cell is `corner`, from every `stride`th post. Its rim keeps every post, so that chunks
    /// meet without cracks whatever their strides. The level sea floor is left out.
    Mesh Chunk(IVec2 corner, int stride) const;
    /// The whole surface, bare, for colliding with.
    Mesh Solid() const;

private:
    using Post = HeightField::Post;

    void AddRimSquare(Mesh& mesh, IVec2 chunk, IVec2 corner, int stride) const;
    void AddTriangle(Mesh& mesh, const HeightField::Triangle& triangle) const;
    Color BareColor(const Post& post) const;
    Color GrassColor(const Post& post) const;

    const HeightField& _field;
    const TerrainShape& _shape;
    std::vector<Color> _seabed, _sand, _grass, _rock;
    Color _path;
};

} // namespace mt
