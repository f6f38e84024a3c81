#include "engine/physics/CollisionMesh.h"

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
        const Triangle triangle{corner(0), corner(mirrored ? 2 : 1), corner(mirrored ? 1 : 2)};
        if (triangle.Normal() != Vec3(0)) triangles.emplace_back(triangle);
    }

    const Mat4& toWorld;
    std::vector<Convex>& triangles;
    bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
};

struct NearestFront : btTriangleRaycastCallback {
    NearestFront(Vec3 from, Vec3 to) : btTriangleRaycastCallback(ToBullet(from), ToBullet(to), kF_FilterBackfaces) {}

    btScalar reportHit(const btVector3& hitNormal, btScalar fraction, int, int) override {
        normal = FromBullet(hitNormal);
        return fraction;
    }

    std::optional<Vec3> normal;
};

} // namespace

struct CollisionMesh::Tree {
    explicit Tree(const Mesh& mesh)
        : positions(PositionsOf(mesh)),
          indices(mesh.Indices().begin(), mesh.Indices().end()),
          triangles(mesh.TriangleCount(), indices.data(), 3 * sizeof(int), static_cast<int>(positions.size()),
                    &positions[0].x, sizeof(Vec3)),
          shape(&triangles, true, ToBullet(mesh.GetBounds().min), ToBullet(mesh.GetBounds().max)) {}

    std::vector<Vec3> positions;
    std::vector<int> indices;
    btTriangleIndexVertexArray triangles;
    btBvhTriangleMeshShape shape;
};

std::shared_ptr<const CollisionMesh> CollisionMesh::Of(const Mesh& mesh) {
    if (auto known = (*Trees)[mesh.Revision()].lock()) return known;
    std::erase_if(*Trees, [](const auto& entry) { return entry.second.expired(); });
    auto made = std::make_shared<const CollisionMesh>(mesh);
    (*Trees)[mesh.Revision()] = made;
    return made;
}

CollisionMesh::CollisionMesh(const Mesh& mesh) {
    if (mesh.IsEmpty()) return;
    _bounds = mesh.GetBounds();
    _tree = std::make_unique<Tree>(mesh);
}

CollisionMesh::~CollisionMesh() = default;

void CollisionMesh::Collect(const Mat4& toWorld, const Bounds& area, std::vector<Convex>& triangles) const {
    if (!_tree) return;
    const Bounds local = area.Transformed(glm::inverse(toWorld));
    TriangleCollector collector(toWorld, triangles);
    _tree->shape.processAllTriangles(&collector, ToBullet(local.min), ToBullet(local.max));
}

std::optional<Impact> CollisionMesh::Raycast(const Mat4& toWorld, const Ray& ray, float length) const {
    if (!_tree) return std::nullopt;
    const Mat4 toLocal = glm::inverse(toWorld);
    NearestFront hit(TransformPoint(toLocal, ray.origin), TransformPoint(toLocal, ray.At(length)));
    _tree->shape.performRaycast(&hit, hit.m_from, hit.m_to);
    if (!hit.normal) return std::nullopt;
    const float distance = length * hit.m_hitFraction;
    return Impact{distance, {ray.At(distance), glm::normalize(glm::transpose(glm::mat3(toLocal)) * *hit.normal)}};
}

} // namespace mt
