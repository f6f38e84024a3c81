/*
 * Holds triangles as a vertex list and an index list, and offers ways to build, join, move and
 * shade them. Methods that change the content call Touch, which drops the stored bounds and
 * revision; GetBounds and Revision fill them again when asked. Indices are checked where they
 * enter, in the constructor and in AddTriangle, so the loops here use them without looking again.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <map>

#include "engine/base/Error.h"
#include "engine/base/Global.h"

namespace mt {
namespace {

// Shared by all meshes. It is raised before use, so the first number given is 1 and 0 can mean
// "none yet".
Global<uint64_t> LastRevision;

/// Unlike `Normalized`, copes with the tiny cross products of small triangles.
Vec3 Direction(Vec3 vector) {
    const float length = glm::length(vector);
    return length > 1e-12f ? vector / length : Vec3(0);
}

} // namespace

// With a at the origin, b at (0, 0, 1) and c at (1, 0, 0), the cross product is (0, 1, 0): the
// triangle faces up.
Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) { return Direction(glm::cross(b - a, c - a)); }

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : _vertices(std::move(vertices)), _indices(std::move(indices)) {
    if (_indices.size() % 3 != 0) throw Error("{} indices do not make whole triangles", _indices.size());
    for (const uint32_t index : _indices)
        if (index >= _vertices.size()) throw Error("a mesh of {} vertices has no vertex {}", _vertices.size(), index);
}

const Bounds& Mesh::GetBounds() const {
    if (!_bounds) {
        _bounds = Bounds();
        for (const Vertex& vertex : _vertices) _bounds->Add(vertex.position);
    }
    return *_bounds;
}

// The number is drawn on asking, not on changing, so a thousand AddVertex calls followed by one
// question use up a single number.
uint64_t Mesh::Revision() const {
    if (_revision == 0) _revision = ++*LastRevision;
    return _revision;
}

// Touch runs now, before the caller writes. If the bounds or revision are asked for in between,
// later writes through the same span go unnoticed.
std::span<Vertex> Mesh::EditVertices() {
    Touch();
    return _vertices;
}

uint32_t Mesh::AddVertex(const Vertex& vertex) {
    Touch();
    _vertices.push_back(vertex);
    return static_cast<uint32_t>(_vertices.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Checked before Touch, so a refused triangle leaves the mesh as it was.
    if (const uint32_t last = std::max({a, b, c}); last >= _vertices.size())
        throw Error("a mesh of {} vertices has no vertex {}", _vertices.size(), last);
    Touch();
    _indices.insert(_indices.end(), {a, b, c});
}

void Mesh::AddFace(std::initializer_list<Vec3> corners, Color color) {
    if (corners.size() < 3) throw Error("a face needs three corners");
    const Vec3* corner = corners.begin();
    const Vec3 normal = FaceNormal(corner[0], corner[1], corner[2]);
    const auto first = static_cast<uint32_t>(_vertices.size());
    for (const Vec3& position : corners) AddVertex({position, normal, color});
    // A fan round the first corner: four corners starting at vertex 8 give the triangles 8, 9, 10
    // and 8, 10, 11.
    for (uint32_t i = 2; i < corners.size(); ++i) AddTriangle(first, first + i - 1, first + i);
}

void Mesh::Append(const Mesh& other) {
    // A mesh appended to itself is copied first, since the vectors would otherwise grow while
    // being read.
    if (&other == this) return Append(Mesh(other));
    Touch();
    // Taken before the vertices go in: with 10 vertices here, the other mesh's index 2 becomes 12.
    const auto offset = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
    for (const uint32_t index : other._indices) _indices.push_back(index + offset);
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
    const size_t firstVertex = _vertices.size(), firstIndex = _indices.size();
    Append(other);
    TransformTail(firstVertex, firstIndex, transform);
}

void Mesh::Transform(const Mat4& transform) { TransformTail(0, 0, transform); }

// The content stays the same, so there is no Touch, but the vertices may move in memory and spans
// from EditVertices must not be used after it.
void Mesh::Compact() {
    _vertices.shrink_to_fit();
    _indices.shrink_to_fit();
}

void Mesh::Clear() {
    Touch();
    _vertices.clear();
    _indices.clear();
}

void Mesh::FlattenNormals() {
    Touch();
    std::vector<Vertex> corners;
    corners.reserve(_indices.size());
    // Each index is read and then replaced by its own position in the list. Indices 0, 1, 2, 0, 2,
    // 3 over four vertices become 0 to 5 over six; vertices that no triangle uses fall away.
    for (uint32_t& index : _indices) {
        corners.push_back(_vertices[index]);
        index = static_cast<uint32_t>(corners.size() - 1);
    }
    for (size_t i = 0; i < corners.size(); i += 3)
        corners[i].normal = corners[i + 1].normal = corners[i + 2].normal =
            FaceNormal(corners[i].position, corners[i + 1].position, corners[i + 2].position);
    _vertices = std::move(corners);
}

void Mesh::SmoothNormals() {
    Touch();
    // Positions are compared to a tenth of a millimetre, so that the two sides of a seam count as one.
    std::map<std::array<int, 3>, Vec3> sums;
    const auto sumAt = [&](Vec3 p) -> Vec3& {
        return sums[{RoundToInt(p.x * 1e4), RoundToInt(p.y * 1e4), RoundToInt(p.z * 1e4)}];
    };
    for (size_t i = 0; i < _indices.size(); i += 3) {
        const Vec3 a = _vertices[_indices[i]].position, b = _vertices[_indices[i + 1]].position,
                   c = _vertices[_indices[i + 2]].position;
        // The cross product is left at its full length, twice the triangle's area, so large
        // triangles weigh more in the mean.
        for (const Vec3& corner : {a, b, c}) sumAt(corner) += glm::cross(b - a, c - a);
    }
    for (Vertex& vertex : _vertices) vertex.normal = Direction(sumAt(vertex.position));
}

void Mesh::Touch() {
    _bounds.reset();
    _revision = 0;
}

void Mesh::TransformTail(size_t firstVertex, size_t firstIndex, const Mat4& transform) {
    Touch();
    const Vec3 x(transform[0]), y(transform[1]), z(transform[2]);
    // A negative determinant, as from a scale of (-1, 1, 1). It turns triangles inside out, so the
    // normals' matrix is negated here and the corner order swapped below; one without the other
    // would set normals against fronts.
    const bool mirrors = glm::dot(glm::cross(x, y), z) < 0;
    // The cofactors turn normals as the inverse transpose does, and exist for a zero scale too.
    const glm::mat3 turn = glm::mat3(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y)) * (mirrors ? -1.0f : 1.0f);
    for (Vertex& vertex : std::span(_vertices).subspan(firstVertex)) {
        vertex.position = TransformPoint(transform, vertex.position);
        vertex.normal = Direction(turn * vertex.normal);
    }
    if (mirrors)
        for (size_t i = firstIndex; i < _indices.size(); i += 3) std::swap(_indices[i + 1], _indices[i + 2]);
}

} // namespace mt
