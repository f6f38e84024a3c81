#pragma once

#include "engine/render/Drawable.h"

namespace mt {

/// Shapes for a developer's eyes only: the outlines of volumes and grids, and markers of points. Nothing asks for them,
/// and nothing draws them, until they are shown.
class Gizmos {
public:
    /// The application shows them when it runs for a developer.
    static void SetShown(bool shown);
    static bool IsShown();

    void Line(Vec3 from, Vec3 to, Color color);
    /// The edges of a box given in the space of a pose.
    void WireBox(const Pose& pose, Vec3 center, Vec3 size, Color color);
    void Sphere(Vec3 center, float radius, Color color);
    /// Its three great circles across the axes.
    void WireSphere(Vec3 center, float radius, Color color);

    /// Those of every live source, as seen from the eye: lines keep about the same width on the screen.
    static Mesh Gather(Vec3 eye);

private:
    explicit Gizmos(Vec3 eye) : _eye(eye) {}

    Vec3 _eye;
    Mesh _mesh;
};

/// A component that draws gizmos of its own, when they are shown.
class GizmoSource : public Component {
public:
    GizmoSource();

    virtual void DrawGizmos(Gizmos& gizmos) = 0;
};

} // namespace mt
