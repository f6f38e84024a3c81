/*
 * Draws ground meshes, seen from above, into a grid of depths below the sea, works out how far
 * each cell is from land, and packs both into a bitmap. `Of` lays the grid, `Shoal` enters one
 * triangle at a time, and `DistancesToLand` runs once all are in, since it needs the finished
 * depths. The outermost cells keep their starting values, so neighbours can be read without bounds
 * checks.
 */
#include "engine/render/ShoreChart.h"

namespace mt {
namespace {

constexpr float FinestCell = 0.3f;
constexpr float MaxCellsAcross = 768;

struct Grid {
    IVec2 size;
    std::vector<float> values;

    Grid(IVec2 cells, float value) : size(cells), values(size_t(cells.x) * cells.y, value) {}
    float& At(int x, int y) { return values[size_t(y) * size.x + x]; }
};

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// The corners are (column, row, depth).
void Shoal(Grid& depths, Vec3 a, Vec3 b, Vec3 c) {
    // Twice the signed area seen from above. Dividing by it cancels its sign, so both windings
    // work; upright triangles have none and must be skipped before that.
    const float area = Cross(b - a, c - a);
    if (std::abs(area) < 1e-6f) return;
    const IVec2 first = glm::max(IVec2(glm::ceil(glm::min(a, glm::min(b, c)))), 1);
    const IVec2 last = glm::min(IVec2(glm::max(a, glm::max(b, c))), depths.size - 2);
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            const Vec2 offset = Vec2(x, y) - Vec2(a);
            const float u = Cross(offset, c - a) / area, v = Cross(b - a, offset) / area;
            // The slack keeps cells on a shared edge from falling between two triangles. The
            // smallest depth wins, so the highest ground counts in whatever order triangles come.
            if (u >= -1e-4f && v >= -1e-4f && u + v <= 1.0001f)
                depths.At(x, y) = std::min(depths.At(x, y), a.z + u * (b.z - a.z) + v * (c.z - a.z));
        }
    }
}

Grid DistancesToLand(Grid& depths, float cell) {
    Grid distances(depths.size, ShoreChart::DistanceRange);
    const IVec2 last = depths.size - 2;
    // Cells beside the water line start from where it really runs between them, or the foam would show the grid.
    for (int y = 1; y <= last.y; ++y) {
        for (int x = 1; x <= last.x; ++x) {
            const float depth = depths.At(x, y);
            // With cells 0.3 wide, a depth of 0.3 beside one of -0.1 starts at 0.3 * 0.3 / 0.4 =
            // 0.225.
            const float beside =
                std::min({depths.At(x - 1, y), depths.At(x + 1, y), depths.At(x, y - 1), depths.At(x, y + 1)});
            if (depth <= 0)
                distances.At(x, y) = 0;
            else if (beside <= 0)
                distances.At(x, y) = cell * depth / (depth - beside);
        }
    }
    const float diagonal = cell * std::numbers::sqrt2_v<float>;
    // Two sweeps in opposite directions carry distances across the grid, each step building on
    // neighbours that its own sweep has already visited.
    const auto spread = [&](int x, int y, int back) {
        distances.At(x, y) =
            std::min({distances.At(x, y), std::min(distances.At(x + back, y), distances.At(x, y + back)) + cell,
                      std::min(distances.At(x - 1, y + back), distances.At(x + 1, y + back)) + diagonal});
    };
    for (int y = 1; y <= last.y; ++y)
        for (int x = 1; x <= last.x; ++x) spread(x, y, -1);
    for (int y = last.y; y >= 1; --y)
        for (int x = last.x; x >= 1; --x) spread(x, y, 1);
    return distances;
}

} // namespace

ShoreChart ShoreChart::Of(std::span<const Ground> grounds, float seaLevel) {
    Bounds bounds;
    for (const Ground& ground : grounds) bounds.Add(ground.mesh->GetBounds().Transformed(ground.matrix));
    if (bounds.IsEmpty()) return {Bitmap({1, 1}, FinePair(1, 1))};

    const Vec2 corner = Vec2(bounds.min.x, bounds.min.z) - DistanceRange / 2;
    const Vec2 extent = Vec2(bounds.Size().x, bounds.Size().z) + DistanceRange;
    const float cell = std::max(FinestCell, std::max(extent.x, extent.y) / MaxCellsAcross);
    Grid depths(IVec2(extent / cell) + 2, DepthRange);
    std::vector<Vec3> points;
    for (const Ground& ground : grounds) {
        points.clear();
        for (const Vertex& vertex : ground.mesh->Vertices()) {
            const Vec3 world = TransformPoint(ground.matrix, vertex.position);
            // Whole numbers are cell centres, so column 0 lies half a cell in from the corner.
            // Depth is positive under water.
            points.emplace_back((Vec2(world.x, world.z) - corner) / cell - 0.5f, seaLevel - world.y);
        }
        const auto& indices = ground.mesh->Indices();
        for (size_t i = 0; i < indices.size(); i += 3)
            Shoal(depths, points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]);
    }

    const Grid distances = DistancesToLand(depths, cell);
    ShoreChart chart{Bitmap(depths.size), corner, Vec2(depths.size) * cell};
    // Depth 0 gives 0.5 / 8 = 0.0625. `FinePair` clamps, so ground more than 0.5 above the sea
    // becomes 0 and depths from 7.5 on become 1.
    for (size_t i = 0; i < depths.values.size(); ++i)
        chart.bitmap.Pixels()[i] =
            FinePair((depths.values[i] + DryRange) / DepthRange, distances.values[i] / DistanceRange);
    return chart;
}

} // namespace mt
