/*
 * Builds Bullet triangle trees over a mesh and answers area and ray questions against them in
 * world space. Of shares one CollisionMesh for each mesh revision; the constructor copies the
 * positions, splits a large mesh into parts and builds their trees side by side. Collect and
 * Raycast are given the placement with each call, carry the question into mesh space, skip parts
 * whose bounds it misses and bring the answer back. The trees point into _positions, which must be
 * filled before they are built and not change afterwards.
 */
#include "engine/physics/CollisionMesh.h"

#include <future>
#include <numeric>
#include <span>
#include <unordered_map>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/base/Global.h"
#include "engine/physics/BulletMath.h"
#include "engine/render/Mesh.h"

namespace mt {
namespace {

/// By the revision of the mesh.
Global<std::unordered_map<uint64_t, std::weak_ptr<const CollisionMesh>>> Trees;

// A copy, because Bullet reads the corners in place: the trees then do not depend on what becomes
// of the mesh.
std::vector<Vec3> PositionsOf(const Mesh& mesh) {
    std::vector<Vec3> positions;
    positions.reserve(mesh.Vertices().size());
    for (const Vertex& vertex : mesh.Vertices()) positions.push_back(vertex.position);
    return positions;
}

struct TriangleCollector : btTriangleCallback {
    TriangleCollector(const Mat4& toWorld, std::vector<Convex>& triangles) : toWorld(toWorld), triangles(triangles) {}

    void processTriangle(btVector3* corners, int, int) override {
        const auto corner = [&](int index) { return TransformPoint(toWorld, FromBullet(corners[index])); };
        // Mirroring turns a triangle's winding round, so two corners are swapped to keep its
        // front. Scaled by (-1, 1, 1), the corners (0,0,0), (1,0,0), (0,1,0) would face -z instead
        // of +z without the swap.
        const Triangle triangle{corner(0), corner(mirrored ? 2 : 1), corner(mirrored ? 1 : 2)};
        // A triangle squashed to a line or point has no normal and so no front.
        if (triangle.Normal() != Vec3(0)) triangles.emplace_back(triangle);
    }

    const Mat4& toWorld;
    std::vector<Convex>& triangles;
    // This initializer reads the member toWorld, so it must stay declared after it.
    bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
};

// Bullet keeps the returned fraction as its new limit and reports only nearer hits after it, so
// the last normal stored belongs to the nearest front.
struct NearestFront : btTriangleRaycastCallback {
    NearestFront(Vec3 from, Vec3 to) : btTriangleRaycastCallback(ToBullet(from), ToBullet(to), kF_FilterBackfaces) {}

    btScalar reportHit(const btVector3& hitNormal, btScalar fraction, int, int) override {
        normal = FromBullet(hitNormal);
        return fraction;
    }

    std::optional<Vec3> normal;
};

} // namespace

/// One part of the mesh's triangles and its tree, over the positions of the whole mesh.
struct CollisionMesh::Tree {
    // Needs at least one position, as it takes the address of the first. Bullet keeps the pointers
    // to indices and positions and copies neither.
    Tree(std::span<const Vec3> positions, std::vector<int> ownIndices, const Bounds& ownBounds)
        : indices(std::move(ownIndices)),
          bounds(ownBounds),
          triangles(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                    static_cast<int>(positions.size()), const_cast<float*>(&positions[0].x), sizeof(Vec3)),
          shape(Premade(triangles, bounds), true, ToBullet(bounds.min), ToBullet(bounds.max)) {}

    /// The shape would otherwise find the bounds by walking all the triangles six times over.
    static btTriangleIndexVertexArray* Premade(btTriangleIndexVertexArray& triangles, const Bounds& bounds) {
        // This has to happen before the shape's constructor runs, which is why it is called from
        // within that constructor's arguments.
        triangles.setPremadeAabb(ToBullet(bounds.min), ToBullet(bounds.max));
        return &triangles;
    }

    std::vector<int> indices;
    /// Of its own triangles' corners.
    Bounds bounds;
    // Members are initialized in the order they are declared: this one needs indices, and shape
    // needs both this and bounds.
    btTriangleIndexVertexArray triangles;
    btBvhTriangleMeshShape shape;
};

namespace {

/// A tree takes longer than its share to build as it grows, so a large mesh is split into parts of at least this many
/// triangles, which are built side by side.
constexpr size_t LeastPartTriangles = 8192;
// The number of parts grows by doubling, so this has to be a power of two to be reached.
constexpr size_t MostParts = 8;

/// The triangles, split in halves at the middle of the longer side until there are `parts`, so that each part is
/// compact and few of them reach into any one area.
std::vector<std::vector<int>> SplitTriangles(std::span<const Vec3> positions, std::span<const uint32_t> indices,
                                             size_t parts) {
    // Holds triangle numbers. The pieces below are spans into it that are rearranged in place, so
    // it must not be resized.
    std::vector<uint32_t> order(indices.size() / 3);
    std::iota(order.begin(), order.end(), 0u);
    std::vector<Vec3> centres(order.size());
    for (uint32_t triangle : order)
        centres[triangle] = (positions[indices[triangle * 3]] + positions[indices[triangle * 3 + 1]] +
                             positions[indices[triangle * 3 + 2]]) /
                            3.0f;
    std::vector<std::span<uint32_t>> pieces{order};
    while (pieces.size() < parts) {
        std::vector<std::span<uint32_t>> halves;
        for (std::span<uint32_t> piece : pieces) {
            Bounds around;
            for (uint32_t triangle : piece) around.Add(centres[triangle]);
            // Only x and z are compared, so a mesh is never cut by height.
            const int axis = around.Size().x >= around.Size().z ? 0 : 2;
            const auto middle = piece.begin() + static_cast<std::ptrdiff_t>(piece.size() / 2);
            // Puts the lower half before the middle without sorting fully. Halves go by count, not
            // by space: 5 triangles become 2 and 3.
            std::ranges::nth_element(piece, middle, {}, [&](uint32_t triangle) { return centres[triangle][axis]; });
            halves.emplace_back(piece.begin(), middle);
            halves.emplace_back(middle, piece.end());
        }
        pieces = std::move(halves);
    }
    std::vector<std::vector<int>> split;
    for (std::span<uint32_t> piece : pieces) {
        // In the mesh's own order within each part.
        std::ranges::sort(piece);
        std::vector<int>& own = split.emplace_back();
        own.reserve(piece.size() * 3);
        for (uint32_t triangle : piece)
            for (int corner = 0; corner < 3; ++corner) own.push_back(static_cast<int>(indices[triangle * 3 + corner]));
    }
    return split;
}

} // namespace

std::shared_ptr<const CollisionMesh> CollisionMesh::Of(const Mesh& mesh) {
    if (auto known = (*Trees)[mesh.Revision()].lock()) return known;
    // Weak entries do not keep a tree alive, so dead ones are swept out, but only when a new tree
    // is made. This also removes the empty entry that the lookup above has just added.
    std::erase_if(*Trees, [](const auto& entry) { return entry.second.expired(); });
    auto made = std::make_shared<const CollisionMesh>(mesh);
    (*Trees)[mesh.Revision()] = made;
    return made;
}

CollisionMesh::CollisionMesh(const Mesh& mesh) {
    // Leaves _trees empty, which both queries test for first.
    if (mesh.IsEmpty()) return;
    _bounds = mesh.GetBounds();
    _positions = PositionsOf(mesh);
    const std::span<const uint32_t> indices = mesh.Indices();
    // Up to 16383 triangles make 1 part, 16384 make 2, 32768 make 4, and 65536 or more make 8.
    size_t parts = 1;
    while (parts * 2 <= MostParts && indices.size() / 3 >= parts * 2 * LeastPartTriangles) parts *= 2;
    if (parts == 1) {
        _trees.push_back(std::make_unique<Tree>(_positions, std::vector<int>(indices.begin(), indices.end()), _bounds));
        return;
    }
    std::vector<std::vector<int>> split = SplitTriangles(_positions, indices, parts);
    // Sized before any thread starts, so that each one writes only its own slot and the vector
    // never reallocates under them.
    _trees.resize(split.size());
    const auto build = [&](size_t part) {
        Bounds bounds;
        for (int index : split[part]) bounds.Add(_positions[index]);
        _trees[part] = std::make_unique<Tree>(_positions, std::move(split[part]), bounds);
    };
    // A thread for each part but the first, which is built here: the parts are few and long.
    std::vector<std::future<void>> others;
    // The async policy makes these start at once; a deferred one would wait for get and run in
    // turn.
    for (size_t part = 1; part < split.size(); ++part) others.push_back(std::async(std::launch::async, build, part));
    build(0);
    // Waits for the part and passes on whatever it threw. Should build(0) throw, the futures'
    // destructors still wait before split goes away.
    for (std::future<void>& other : others) other.get();
}

// Defined here because destroying the unique_ptrs needs the complete Tree.
CollisionMesh::~CollisionMesh() = default;

void CollisionMesh::Collect(const Mat4& toWorld, const Bounds& area, std::vector<Convex>& triangles) const {
    if (_trees.empty()) return;
    // A box around the turned area can be larger than the area itself, so triangles somewhat
    // outside it may be collected too.
    const Bounds local = area.Transformed(glm::inverse(toWorld));
    TriangleCollector collector(toWorld, triangles);
    for (const auto& tree : _trees)
        if (tree->bounds.Intersects(local))
            tree->shape.processAllTriangles(&collector, ToBullet(local.min), ToBullet(local.max));
}

std::optional<Impact> CollisionMesh::Raycast(const Mat4& toWorld, const Ray& ray, float length) const {
    if (_trees.empty()) return std::nullopt;
    const Mat4 toLocal = glm::inverse(toWorld);
    // Both ends are carried over, so a fraction of the way is the same in both spaces: 0.25 of a
    // length of 10 is 2.5, however the mesh is scaled.
    const Vec3 from = TransformPoint(toLocal, ray.origin), to = TransformPoint(toLocal, ray.At(length));
    Bounds segment;
    segment.Add(from);
    segment.Add(to);
    std::optional<Vec3> normal;
    float reached = 1;
    for (const auto& tree : _trees) {
        if (!segment.Intersects(tree->bounds)) continue;
        NearestFront hit(from, to);
        tree->shape.performRaycast(&hit, hit.m_from, hit.m_to);
        // Parts may overlap, so a hit in one does not end the search; a later part wins only when
        // strictly nearer.
        if (!hit.normal || (normal && hit.m_hitFraction >= reached)) continue;
        reached = hit.m_hitFraction;
        normal = hit.normal;
    }
    if (!normal) return std::nullopt;
    const float distance = length * reached;
    // Normals go through the inverse transpose to stay square to a stretched surface: under a
    // scale of (2, 1, 1), (1, 1, 0) turns towards (0.5, 1, 0).
    return Impact{distance, {ray.At(distance), glm::normalize(glm::transpose(glm::mat3(toLocal)) * *normal)}};
}

} // namespace mt
