/*
 * Turns the gizmos of all live sources into one mesh for one eye position. `Gather` makes the
 * builder, hands it to each source and moves the mesh out at the end. The wire shapes come down to
 * `Line`, which lays a flat strip turned towards the eye, while `Sphere` adds a closed surface.
 * `Gather` does not look at the shown flag, so that question is left to its caller.
 */
#include "engine/render/Gizmos.h"

#include "engine/base/Global.h"
#include "engine/render/Roster.h"
#include "engine/scene/Node.h"

namespace mt {
namespace {

/// Of the distance from the eye.
constexpr float LineWidth = 0.0025f;
constexpr int SphereRings = 8;
constexpr int SphereSegments = 14;
constexpr int CircleSegments = 32;

Global<bool> shown;

} // namespace

void Gizmos::SetShown(bool isShown) { *shown = isShown; }

bool Gizmos::IsShown() { return *shown; }

GizmoSource::GizmoSource() { Roster<GizmoSource>::Join(*this); }

Mesh Gizmos::Gather(Vec3 eye) {
    Gizmos gizmos(eye);
    Roster<GizmoSource>::ForEachLive([&](GizmoSource& source) { source.DrawGizmos(gizmos); });
    return std::move(gizmos._mesh);
}

void Gizmos::Line(Vec3 from, Vec3 to, Color color) {
    const Vec3 heading = Normalized(to - from);
    // Ends that coincide give no heading, and so no side to widen the line towards.
    if (heading == Vec3(0)) return;
    const Vec3 middle = (from + to) * 0.5f;
    const Vec3 normal = Normalized(_eye - middle);
    // Half the width to each side: a line whose middle is 10 from the eye is 0.025 wide, 0.0125
    // either way. Both ends take the width of the middle.
    const Vec3 side = Normalized(glm::cross(normal, heading)) * (LineWidth * glm::distance(_eye, middle) / 2);
    const uint32_t first = _mesh.AddVertex({from - side, normal, color});
    _mesh.AddVertex({from + side, normal, color});
    _mesh.AddVertex({to - side, normal, color});
    _mesh.AddVertex({to + side, normal, color});
    _mesh.AddTriangle(first, first + 2, first + 3);
    _mesh.AddTriangle(first, first + 3, first + 1);
}

void Gizmos::WireBox(const Pose& pose, Vec3 center, Vec3 size, Color color) {
    // Bits 0, 1 and 2 choose the side in x, y and z: corner 5 is at +x, -y, +z. Taking an edge
    // only from the corner where its bit is clear gives 12 lines rather than each one twice.
    const auto corner = [&](int index) {
        const Vec3 sign(index & 1 ? 1 : -1, index & 2 ? 1 : -1, index & 4 ? 1 : -1);
        return pose.position + pose.rotation * (center + sign * size * 0.5f);
    };
    // Each edge joins two corners whose indices differ in one bit.
    for (int index = 0; index < 8; ++index)
        for (const int bit : {1, 2, 4})
            if (!(index & bit)) Line(corner(index), corner(index | bit), color);
}

void Gizmos::Sphere(Vec3 center, float radius, Color color) {
    const auto at = [&](int ring, int segment) {
        const float pitch = Pi * static_cast<float>(ring) / SphereRings;
        const float yaw = 2 * Pi * static_cast<float>(segment) / SphereSegments;
        return Vec3(std::sin(pitch) * std::cos(yaw), std::cos(pitch), std::sin(pitch) * std::sin(yaw));
    };
    // The mesh may hold earlier shapes already, so the indices start from here.
    const uint32_t first = static_cast<uint32_t>(_mesh.Vertices().size());
    // Both loops include their end. The last segment repeats the first, which makes 15 vertices in
    // each of 9 rings, and `index` counts on that row length.
    for (int ring = 0; ring <= SphereRings; ++ring)
        for (int segment = 0; segment <= SphereSegments; ++segment) {
            const Vec3 normal = at(ring, segment);
            _mesh.AddVertex({center + normal * radius, normal, color});
        }
    const auto index = [&](int ring, int segment) {
        return first + static_cast<uint32_t>(ring * (SphereSegments + 1) + segment);
    };
    for (int ring = 0; ring < SphereRings; ++ring)
        for (int segment = 0; segment < SphereSegments; ++segment) {
            // At each pole a whole ring falls on one point, so one of the two triangles there has
            // no area.
            _mesh.AddTriangle(index(ring, segment), index(ring + 1, segment), index(ring + 1, segment + 1));
            _mesh.AddTriangle(index(ring, segment), index(ring + 1, segment + 1), index(ring, segment + 1));
        }
}

void Gizmos::WireSphere(Vec3 center, float radius, Color color) {
    const auto at = [&](int axis, int segment) {
        const float angle = 2 * Pi * static_cast<float>(segment) / CircleSegments;
        Vec3 point(0);
        // The remainder picks the two other axes: for axis 2 they are x and y.
        point[(axis + 1) % 3] = std::cos(angle) * radius;
        point[(axis + 2) % 3] = std::sin(angle) * radius;
        return center + point;
    };
    for (int axis = 0; axis < 3; ++axis)
        for (int segment = 0; segment < CircleSegments; ++segment)
            Line(at(axis, segment), at(axis, segment + 1), color);
}

} // namespace mt
