#include "engine/render/SolidMerge.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <ranges>
#include <unordered_map>

namespace mt {
namespace {

/// Places are compared in steps of a quarter millimetre, so that faces which meet but for rounding are known to meet.
using Step = int64_t;
constexpr double StepsPerMetre = 4096;

Step ToSteps(float metres) { return std::llround(double(metres) * StepsPerMetre); }
float FromSteps(Step steps) { return float(double(steps) / StepsPerMetre); }

/// What the corners of a rectangle share, besides their normal.
struct Look {
    Color color;
    float sway = 0;
    int bone = 0;

    bool operator==(const Look&) const = default;
};

Look LookOf(const Vertex& vertex) { return {vertex.color, vertex.sway, vertex.bone}; }

/// A face of one look that lies across an axis. `low` and `high` are its corners along the two other axes, in their
/// cyclic order after the normal's.
struct Rectangle {
    int axis = 0;
    bool facesUp = false;
    Step plane = 0;
    std::array<Step, 2> low{}, high{};
    Look look;

    /// Faces of one plane and facing sort together.
    auto Key() const { return std::tuple(axis, facesUp, plane); }
    /// That of the faces that this one hides, when it belongs to a solid: those that lie against it.
    auto HiddenKey() const { return std::tuple(axis, !facesUp, plane); }
    bool Overlaps(const std::array<Step, 2>& otherLow, const std::array<Step, 2>& otherHigh) const {
        return low[0] < otherHigh[0] && otherLow[0] < high[0] && low[1] < otherHigh[1] && otherLow[1] < high[1];
    }
};

/// Whether the two triangles from `first` on are the halves of a flat rectangle of one look across an axis.
std::optional<Rectangle> RectangleOf(const Mesh& mesh, size_t first) {
    std::array<const Vertex*, 6> corners{};
    for (size_t i = 0; i < corners.size(); ++i) corners[i] = &mesh.Vertices()[mesh.Indices()[first * 3 + i]];
    constexpr float Straight = 0.9999f;
    const Vec3 normal = FaceNormal(corners[0]->position, corners[1]->position, corners[2]->position);
    const std::array lengths{std::abs(normal.x), std::abs(normal.y), std::abs(normal.z)};
    const auto axis = int(std::ranges::max_element(lengths) - lengths.begin());
    if (lengths[size_t(axis)] < Straight ||
        glm::dot(FaceNormal(corners[3]->position, corners[4]->position, corners[5]->position), normal) < Straight)
        return std::nullopt;
    const Look look = LookOf(*corners[0]);
    for (const Vertex* corner : corners)
        if (LookOf(*corner) != look || glm::dot(corner->normal, normal) < Straight) return std::nullopt;

    Rectangle rectangle{
        .axis = axis, .facesUp = normal[axis] > 0, .plane = ToSteps(corners[0]->position[axis]), .look = look};
    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
    std::array<std::array<Step, 2>, 6> along{};
    for (size_t i = 0; i < corners.size(); ++i) {
        if (ToSteps(corners[i]->position[axis]) != rectangle.plane) return std::nullopt;
        along[i] = {ToSteps(corners[i]->position[u]), ToSteps(corners[i]->position[w])};
    }
    rectangle.low = rectangle.high = along[0];
    for (const auto& point : along)
        for (const int side : {0, 1}) {
            rectangle.low[side] = std::min(rectangle.low[side], point[side]);
            rectangle.high[side] = std::max(rectangle.high[side], point[side]);
        }
    if (rectangle.low[0] == rectangle.high[0] || rectangle.low[1] == rectangle.high[1]) return std::nullopt;

    // Each half has three of the four corners, and each leaves out the one opposite the other's.
    std::array<int, 2> leftOut{};
    for (const int half : {0, 1}) {
        unsigned seen = 0;
        for (size_t i = 0; i < 3; ++i) {
            const auto& point = along[size_t(half) * 3 + i];
            for (const int side : {0, 1})
                if (point[side] != rectangle.low[side] && point[side] != rectangle.high[side]) return std::nullopt;
            seen |= 1u << (unsigned(point[0] == rectangle.high[0]) | unsigned(point[1] == rectangle.high[1]) << 1);
        }
        if (std::popcount(seen) != 3) return std::nullopt;
        leftOut[half] = std::countr_zero(~seen & 15u);
    }
    if ((leftOut[0] ^ leftOut[1]) != 3) return std::nullopt;
    return rectangle;
}

/// A rectangle of a mesh as the mesh has it, and the first of its two triangles.
struct Quad {
    std::array<Vec3, 4> corners;
    Vec3 normal;
    Look look;
    size_t triangle;
};

/// What a mesh is made of. Many solids share a mesh, and it is looked at once for them all.
struct Parts {
    std::vector<Quad> quads;
    /// The triangles that make no rectangle.
    std::vector<size_t> rest;
};

Parts PartsOf(const Mesh& mesh) {
    Parts parts;
    const size_t triangles = mesh.Indices().size() / 3;
    for (size_t triangle = 0; triangle < triangles; ++triangle) {
        const std::optional<Rectangle> rectangle =
            triangle + 1 < triangles ? RectangleOf(mesh, triangle) : std::nullopt;
        if (!rectangle) {
            parts.rest.push_back(triangle);
            continue;
        }
        Quad& quad = parts.quads.emplace_back();
        const int u = (rectangle->axis + 1) % 3, w = (rectangle->axis + 2) % 3;
        for (size_t corner = 0; corner < 4; ++corner) {
            quad.corners[corner][rectangle->axis] = FromSteps(rectangle->plane);
            quad.corners[corner][u] = FromSteps(corner & 1 ? rectangle->high[0] : rectangle->low[0]);
            quad.corners[corner][w] = FromSteps(corner & 2 ? rectangle->high[1] : rectangle->low[1]);
        }
        quad.normal = Vec3(0);
        quad.normal[rectangle->axis] = rectangle->facesUp ? 1.0f : -1.0f;
        quad.look = rectangle->look;
        quad.triangle = triangle++;
    }
    return parts;
}

/// The quad where the matrix puts it, if it still lies across an axis there. `turn` turns its normal.
std::optional<Rectangle> Placed(const Quad& quad, const Mat4& matrix, const glm::mat3& turn) {
    const Vec3 normal = Normalized(turn * quad.normal);
    const std::array lengths{std::abs(normal.x), std::abs(normal.y), std::abs(normal.z)};
    const auto axis = int(std::ranges::max_element(lengths) - lengths.begin());
    if (lengths[size_t(axis)] < 0.9999f) return std::nullopt;
    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
    Rectangle rectangle{.axis = axis, .facesUp = normal[axis] > 0, .look = quad.look};
    std::array<std::array<Step, 2>, 4> along{};
    for (size_t corner = 0; corner < 4; ++corner) {
        const Vec3 point = TransformPoint(matrix, quad.corners[corner]);
        const Step plane = ToSteps(point[axis]);
        if (corner > 0 && plane != rectangle.plane) return std::nullopt;
        rectangle.plane = plane;
        along[corner] = {ToSteps(point[u]), ToSteps(point[w])};
    }
    // Opposite corners, which stay opposite.
    for (const int side : {0, 1}) {
        rectangle.low[side] = std::min(along[0][side], along[3][side]);
        rectangle.high[side] = std::max(along[0][side], along[3][side]);
    }
    if (rectangle.low[0] == rectangle.high[0] || rectangle.low[1] == rectangle.high[1]) return std::nullopt;
    for (const auto& point : along)
        for (const int side : {0, 1})
            if (point[side] != rectangle.low[side] && point[side] != rectangle.high[side]) return std::nullopt;
    return rectangle;
}

/// Adds the solid's rectangles to the list, and all else that it has to `rest`.
void Cut(const PlacedMesh& placed, std::unordered_map<const Mesh*, Parts>& known, std::vector<Rectangle>& rectangles,
         Mesh* rest) {
    const Mesh& mesh = *placed.mesh;
    auto found = known.find(&mesh);
    if (found == known.end()) found = known.emplace(&mesh, PartsOf(mesh)).first;
    const Parts& parts = found->second;

    const Vec3 x(placed.matrix[0]), y(placed.matrix[1]), z(placed.matrix[2]);
    const bool mirrors = glm::dot(glm::cross(x, y), z) < 0;
    // As `Mesh::Append` turns normals.
    const glm::mat3 turn = glm::mat3(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y)) * (mirrors ? -1.0f : 1.0f);
    std::vector<size_t> kept;
    for (const Quad& quad : parts.quads) {
        if (const std::optional<Rectangle> rectangle = Placed(quad, placed.matrix, turn))
            rectangles.push_back(*rectangle);
        else
            kept.insert(kept.end(), {quad.triangle, quad.triangle + 1});
    }
    if (!rest) return;
    kept.insert(kept.end(), parts.rest.begin(), parts.rest.end());
    if (kept.empty()) return;
    Mesh triangles;
    for (const size_t triangle : kept) {
        for (size_t i = 0; i < 3; ++i) triangles.AddVertex(mesh.Vertices()[mesh.Indices()[triangle * 3 + i]]);
        const auto first = uint32_t(triangles.Vertices().size() - 3);
        triangles.AddTriangle(first, first + 1, first + 2);
    }
    rest->Append(triangles, placed.matrix);
}

void AddRectangle(Mesh& mesh, const Rectangle& rectangle) {
    const int u = (rectangle.axis + 1) % 3, w = (rectangle.axis + 2) % 3;
    const auto corner = [&](Step alongU, Step alongW) {
        Vec3 point;
        point[rectangle.axis] = FromSteps(rectangle.plane);
        point[u] = FromSteps(alongU);
        point[w] = FromSteps(alongW);
        return point;
    };
    std::array corners{corner(rectangle.low[0], rectangle.low[1]), corner(rectangle.high[0], rectangle.low[1]),
                       corner(rectangle.high[0], rectangle.high[1]), corner(rectangle.low[0], rectangle.high[1])};
    // These run clockwise as seen from the positive end of the axis.
    if (!rectangle.facesUp) std::swap(corners[1], corners[3]);
    Vec3 normal(0);
    normal[rectangle.axis] = rectangle.facesUp ? 1.0f : -1.0f;
    const Look& look = rectangle.look;
    uint32_t first = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const uint32_t index = mesh.AddVertex(
            {.position = corners[i], .normal = normal, .color = look.color, .sway = look.sway, .bone = look.bone});
        if (i == 0) first = index;
    }
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first, first + 2, first + 3);
}

/// Lays the faces of one plane and facing anew, as few rectangles as greed finds, leaving out where `hiders` lie.
void Lay(std::span<const Rectangle> faces, std::span<const Rectangle> hiders, Mesh& mesh) {
    std::array<Step, 2> low = faces.front().low, high = faces.front().high;
    for (const Rectangle& face : faces)
        for (const int side : {0, 1}) {
            low[side] = std::min(low[side], face.low[side]);
            high[side] = std::max(high[side], face.high[side]);
        }
    std::vector<const Rectangle*> near;
    for (const Rectangle& hider : hiders)
        if (hider.Overlaps(low, high)) near.push_back(&hider);

    // The plane is cut into cells along every edge of every face that matters here.
    std::array<std::vector<Step>, 2> cuts;
    for (const int side : {0, 1}) {
        for (const Rectangle& face : faces) cuts[side].insert(cuts[side].end(), {face.low[side], face.high[side]});
        for (const Rectangle* hider : near)
            cuts[side].insert(cuts[side].end(), {std::clamp(hider->low[side], low[side], high[side]),
                                                 std::clamp(hider->high[side], low[side], high[side])});
        std::ranges::sort(cuts[side]);
        cuts[side].erase(std::unique(cuts[side].begin(), cuts[side].end()), cuts[side].end());
    }
    const auto columns = int(cuts[0].size()) - 1, rows = int(cuts[1].size()) - 1;
    const auto span = [&](const Rectangle& rectangle, int side) {
        const auto at = [&](Step value) {
            return int(std::ranges::lower_bound(cuts[side], std::clamp(value, low[side], high[side])) -
                       cuts[side].begin());
        };
        return std::pair(at(rectangle.low[side]), at(rectangle.high[side]));
    };

    constexpr int Empty = -1;
    std::vector<Look> looks;
    std::vector<int> lookOf(size_t(columns) * size_t(rows), Empty);
    std::vector<char> hidden(lookOf.size()), laid(lookOf.size());
    const auto each = [&](const Rectangle& rectangle, auto&& visit) {
        const auto [x0, x1] = span(rectangle, 0);
        const auto [y0, y1] = span(rectangle, 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) visit(size_t(y) * size_t(columns) + size_t(x));
    };
    for (const Rectangle& face : faces) {
        auto found = std::ranges::find(looks, face.look);
        if (found == looks.end()) found = looks.insert(looks.end(), face.look);
        const int look = int(found - looks.begin());
        each(face, [&](size_t cell) { lookOf[cell] = look; });
    }
    for (const Rectangle* hider : near) each(*hider, [&](size_t cell) { hidden[cell] = lookOf[cell] != Empty; });

    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const size_t start = size_t(y) * size_t(columns) + size_t(x);
            if (lookOf[start] == Empty || hidden[start] || laid[start]) continue;
            // A hidden cell of the same look may be covered again, or not at all.
            const auto fits = [&](int cx, int cy) {
                const size_t cell = size_t(cy) * size_t(columns) + size_t(cx);
                return lookOf[cell] == lookOf[start] && (hidden[cell] || !laid[cell]);
            };
            int x1 = x + 1;
            while (x1 < columns && fits(x1, y)) ++x1;
            while (x1 - 1 > x && hidden[start + size_t(x1 - 1 - x)]) --x1;
            int y1 = y + 1;
            while (y1 < rows && std::ranges::all_of(std::views::iota(x, x1), [&](int cx) { return fits(cx, y1); }))
                ++y1;
            for (int cy = y; cy < y1; ++cy)
                for (int cx = x; cx < x1; ++cx) laid[size_t(cy) * size_t(columns) + size_t(cx)] = 1;
            Rectangle rectangle = faces.front();
            rectangle.low = {cuts[0][size_t(x)], cuts[1][size_t(y)]};
            rectangle.high = {cuts[0][size_t(x1)], cuts[1][size_t(y1)]};
            rectangle.look = looks[size_t(lookOf[start])];
            AddRectangle(mesh, rectangle);
        }
    }
}

} // namespace

Mesh MergeSolids(std::span<const PlacedMesh> shown, std::span<const PlacedMesh> hiding) {
    Mesh merged;
    std::unordered_map<const Mesh*, Parts> known;
    std::vector<Rectangle> faces, hiders;
    for (const PlacedMesh& placed : shown) Cut(placed, known, faces, &merged);
    for (const PlacedMesh& placed : hiding) Cut(placed, known, hiders, nullptr);
    hiders.insert(hiders.end(), faces.begin(), faces.end());

    std::ranges::sort(faces, {}, &Rectangle::Key);
    std::ranges::sort(hiders, {}, &Rectangle::HiddenKey);
    for (auto first = faces.begin(); first != faces.end();) {
        const auto last =
            std::find_if(first, faces.end(), [&](const Rectangle& face) { return face.Key() != first->Key(); });
        const auto hiding = std::ranges::equal_range(hiders, first->Key(), {}, &Rectangle::HiddenKey);
        Lay({first, last}, {hiding.begin(), hiding.end()}, merged);
        first = last;
    }
    merged.Compact();
    return merged;
}

} // namespace mt
