#pragma once

#include <array>
#include <vector>

#include "engine/model/terrain/TerrainShape.h"

namespace mt {

enum class GroundCover { Seabed, Sand, Grass, Path, Rock };

struct GroundPoint {
    Vec3 position;
    Vec3 normal = Axis::Up;
    GroundCover cover = GroundCover::Seabed;
};

/// An island's surface as a lattice of posts, each nudged off the grid so that the facets do not line up.
class HeightField {
public:
    /// The lattice is a whole number of chunks of this many cells each way.
    static constexpr int ChunkCells = 32;

    struct Post {
        Vec3 position;
        /// Roughly the distance to the edge of the grass: positive on it, negative off it.
        float turf = -1;
        /// From 0 on the beach to 1 where bare ground is earth.
        float inland = 0;
        /// Which of the grass colours grows here, from 0 to 1.
        float patch = 0;
        /// Too steep for the grass that would otherwise grow here.
        bool craggy = false;
    };
    using Triangle = std::array<const Post*, 3>;

    explicit HeightField(const TerrainShape& shape);

    IVec2 Cells() const { return _cells; }
    const Bounds& GetBounds() const { return _bounds; }
    /// Clamped to the lattice.
    const Post& At(IVec2 index) const;
    /// The two triangles of the square of `size` cells at `corner`.
    std::array<Triangle, 2> Split(IVec2 corner, int size = 1) const;
    /// Whether the part of it that has no grass is rock.
    bool IsRock(const Triangle& triangle, Vec3 normal) const;

    /// Exactly on the finest mesh. Beyond the lattice lies level sea floor.
    GroundPoint Sample(Vec2 point) const;

private:
    void BareSteepGround(float rockSlope);

    Vec2 _origin;
    IVec2 _cells;
    float _cell, _depth, _rockNormal;
    std::vector<Post> _posts;
    Bounds _bounds;
};

} // namespace mt
