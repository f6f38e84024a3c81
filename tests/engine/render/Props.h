/*
 * Builds the small scenes that the tests look at: BoxMesh makes a shape, Put hangs it on a new
 * node, PutCamera adds a view, and Volume measures a closed mesh.
 */
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace mt::test {

// Makes a new mesh on each call, so boxes meant to be copies of one mesh need the same MeshPtr
// given to Put.
inline MeshPtr BoxMesh(Vec3 size = Vec3(1), Color color = {}, float sway = 0) {
    auto mesh = std::make_shared<Mesh>();
    for (const Vec3& angles : {Vec3(0), {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {90, 0, 0}, {-90, 0, 0}}) {
        // Scaled after the turn, so that a size such as {2, 0.2f, 2} is measured along the axes of
        // the box and not of the face.
        const auto corner = [&](float x, float y) { return Euler(angles) * Vec3(x, y, -1) * size / 2.0f; };
        mesh->AddFace({corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)}, color);
    }
    for (Vertex& vertex : mesh->EditVertices()) vertex.sway = sway;
    return mesh;
}

inline MeshRenderer& Put(MeshPtr mesh, Vec3 position, const Ref<Node>& parent = {}) {
    Node& node = Node::Create("Prop", parent);
    node.SetLocalPosition(position);
    auto& renderer = node.Add<MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    return renderer;
}

/// Measured from a point far outside, so that a hole or a reversed face shows.
inline float Volume(const Mesh& mesh) {
    const auto corner = [&](size_t i) { return mesh.Vertices()[mesh.Indices()[i]].position + Vec3(11, 7, 5); };
    float volume = 0;
    // Each triangle adds the signed volume of the tetrahedron it spans with the origin; in a
    // closed mesh the parts outside cancel.
    for (size_t i = 0; i < mesh.Indices().size(); i += 3)
        volume += glm::dot(corner(i), glm::cross(corner(i + 1) - corner(i), corner(i + 2) - corner(i))) / 6;
    return volume;
}

inline Camera& PutCamera(Vec3 position = {}, Vec3 angles = {}) {
    Node& node = Node::Create("Camera");
    node.SetPose({position, Euler(angles)});
    return node.Add<Camera>();
}

} // namespace mt::test
