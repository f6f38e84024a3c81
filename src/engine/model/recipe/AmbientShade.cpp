#include "engine/model/recipe/AmbientShade.h"

#include <bitset>
#include <mutex>
#include <span>

#include "engine/base/Parallel.h"

namespace mt {
namespace {

/// Which cells of a coarse grid the mesh's triangles pass through.
class Occupancy {
public:
    static constexpr int Cells = 32;

    explicit Occupancy(const Mesh& mesh) : _origin(mesh.GetBounds().min) {
        const Vec3 size = mesh.GetBounds().Size();
        _cell = std::max({size.x, size.y, size.z}) / (Cells - 1);
        const auto corner = [&](size_t i) { return mesh.Vertices()[mesh.Indices()[i]].position; };
        // The triangles are shared out among the cores, each share filling a grid of its own, and the grids are
        // joined: the cells filled are the same in whatever order.
        constexpr size_t Share = 256;
        const size_t triangles = mesh.Indices().size() / 3;
        std::mutex joining;
        InParallel((triangles + Share - 1) / Share, [&](size_t share) {
            Filled filled;
            const size_t end = std::min((share + 1) * Share, triangles) * 3;
            for (size_t i = share * Share * 3; i < end; i += 3) {
                const Vec3 a = corner(i), ab = corner(i + 1) - a, ac = corner(i + 2) - a;
                const int steps = 1 + static_cast<int>(std::max(glm::length(ab), glm::length(ac)) / _cell * 1.5f);
                for (int u = 0; u <= steps; ++u)
                    for (int v = 0; u + v <= steps; ++v) {
                        const Vec2 weights = Vec2(u, v) / static_cast<float>(steps);
                        if (const auto index = IndexOf(a + ab * weights.x + ac * weights.y)) filled[*index] = true;
                    }
            }
            const std::scoped_lock lock(joining);
            _filled |= filled;
        });
    }

    float CellSize() const { return _cell; }
    bool IsFilled(Vec3 point) const {
        const auto index = IndexOf(point);
        return index && _filled[*index];
    }

private:
    std::optional<size_t> IndexOf(Vec3 point) const {
        const Vec3 place = (point - _origin) / _cell + 0.5f;
        if (std::min({place.x, place.y, place.z}) < 0 || std::max({place.x, place.y, place.z}) >= Cells) return {};
        const glm::ivec3 cell(place);
        return (cell.x * Cells + cell.y) * Cells + cell.z;
    }

    using Filled = std::bitset<size_t{Cells} * Cells * Cells>;

    Vec3 _origin;
    float _cell;
    Filled _filled;
};

/// From 0 in the open to 1 when enclosed.
float Enclosure(const Occupancy& occupancy, Vec3 position, Vec3 normal, bool grounded) {
    constexpr int Reach = 8;
    static constexpr std::array<Vec2, 7> Spread{
        {{0, 0}, {1, 0}, {0.5f, 0.87f}, {-0.5f, 0.87f}, {-1, 0}, {-0.5f, -0.87f}, {0.5f, -0.87f}}};
    const Vec3 across = glm::normalize(glm::cross(normal, std::abs(normal.y) < 0.9f ? Axis::Up : Axis::Right));
    const Vec3 along = glm::cross(normal, across);
    // Far enough out to be clear of the cells that the surface itself fills.
    const Vec3 start = position + normal * occupancy.CellSize();
    float blocked = 0;
    for (const Vec2& offset : Spread) {
        const Vec3 step = glm::normalize(normal + across * offset.x + along * offset.y) * occupancy.CellSize();
        for (int i = 1; i <= Reach; ++i) {
            const Vec3 point = start + step * static_cast<float>(i);
            if (!occupancy.IsFilled(point) && !(grounded && point.y < 0)) continue;
            blocked += 1 - static_cast<float>(i - 1) / (2 * Reach);
            break;
        }
    }
    return blocked / Spread.size();
}

} // namespace

void BakeAmbientShade(Mesh& mesh, float strength, bool grounded) {
    if (strength <= 0 || mesh.IsEmpty()) return;
    const Occupancy occupancy(mesh);
    // Shade is lit by the sky, so it keeps more of its blue.
    const Color shadow{1 - strength, 1 - strength * 0.92f, 1 - strength * 0.76f};
    // Each vertex looks out on its own, so the vertices are shared out among the cores: a model is built as the
    // scene needs it, on the thread that waits for it.
    constexpr size_t Share = 128;
    std::span<Vertex> vertices = mesh.EditVertices();
    InParallel((vertices.size() + Share - 1) / Share, [&](size_t share) {
        for (Vertex& vertex : vertices.subspan(share * Share, std::min(Share, vertices.size() - share * Share))) {
            if (vertex.normal == Vec3(0)) continue;
            const float enclosure = Enclosure(occupancy, vertex.position, vertex.normal, grounded);
            vertex.color = vertex.color * Lerp(Color::White, shadow, enclosure);
        }
    });
}

} // namespace mt
