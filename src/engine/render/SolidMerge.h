#pragma once

#include <span>

#include "engine/render/Mesh.h"

namespace mt {

/// A mesh where it stands.
struct PlacedMesh {
    const Mesh* mesh;
    Mat4 matrix{1};
};

/// Joins closed solids into one mesh with fewer triangles and the same look from outside. A face that lies against the
/// opposite face of another solid, from `shown` or `hiding`, is left out where it does; where it still shows, the
/// rectangles of one colour that lie in one plane, facing along an axis, are joined greedily into larger ones. The
/// solids of `hiding` only hide: the caller draws them, or their equals, wherever it draws the result. Triangles that
/// make no such rectangle are kept as they are. Texture coordinates are not: this is for solids coloured by their
/// vertices.
Mesh MergeSolids(std::span<const PlacedMesh> shown, std::span<const PlacedMesh> hiding = {});

} // namespace mt
