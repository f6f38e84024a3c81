#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace mt {

struct Vertex {
    Vec3 position;
    Vec3 normal = Axis::Up;
    Color color;
    Vec2 uv;
    /// How far the wind carries this vertex, in metres at the height of a gust.
    float sway = 0;
    /// Which of the renderer's bones moves this vertex, rigidly. It counts for nothing when there are no bones.
    int bone = 0;
};

/// Triangles in main memory, as renderers, colliders and generators share them.
///
/// A triangle's corners run clockwise as seen from its front, so `cross(b - a, c - a)` points out of the surface.
class Mesh {
public:
    Mesh() = default;
    /// Throws unless the indices make whole triangles of these vertices.
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    /// Three for each triangle.
    const std::vector<uint32_t>& Indices() const { return _indices; }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    bool IsEmpty() const { return _indices.empty(); }
    const Bounds& GetBounds() const;
    /// Differs after every change, and between any two meshes of different content, so that a copy kept elsewhere (on
    /// the graphics card, in a collider) can tell that it is stale.
    uint64_t Revision() const;

    /// For changing vertices in place. Ask afresh for each change: asking is what counts as one.
    std::span<Vertex> EditVertices();
    /// Gives the new vertex's index.
    uint32_t AddVertex(const Vertex& vertex);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// A flat convex polygon with vertices of its own, from its corners in clockwise order.
    void AddFace(std::initializer_list<Vec3> corners, Color color = {});
    void Append(const Mesh& other);
    /// A transform that mirrors leaves the fronts facing out, here and in `Transform`.
    void Append(const Mesh& other, const Mat4& transform);
    void Transform(const Mat4& transform);
    void Clear();
    /// Lets go of the room that growing left over, once the mesh is complete: it stays in memory as long as it is
    /// drawn.
    void Compact();

    /// Gives every triangle three vertices of its own, with its normal: the faceted look.
    void FlattenNormals();
    /// Gives every vertex the mean normal of the triangles that meet at its position.
    void SmoothNormals();

private:
    void Touch();
    void TransformTail(size_t firstVertex, size_t firstIndex, const Mat4& transform);

    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    // Both are worked out when first asked for after a change.
    mutable std::optional<Bounds> _bounds;
    mutable uint64_t _revision = 0;
};

/// The unit normal of a triangle's front; zero when it has no area.
Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c);

} // namespace mt
