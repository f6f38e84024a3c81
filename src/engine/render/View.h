#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "engine/base/Math.h"
#include "engine/scene/Layer.h"

namespace mt {

struct Sphere {
    Vec3 center;
    float radius = 0;

    static Sphere Around(const Bounds& bounds);
    Sphere Transformed(const Mat4& matrix) const;
};

/// The space that a projection shows.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    /// Whether the sphere may show at any point of its way along `sweep`.
    bool Touches(const Sphere& sphere, Vec3 sweep = {}) const {
        for (const Vec4& plane : _planes) {
            const Vec3 normal(plane);
            if (glm::dot(normal, sphere.center) + plane.w + std::max(glm::dot(normal, sweep), 0.0f) < -sphere.radius)
                return false;
        }
        return true;
    }

    /// Whether all of the sphere lies inside.
    bool Holds(const Sphere& sphere) const {
        return std::ranges::all_of(_planes, [&](const Vec4& plane) {
            return glm::dot(Vec3(plane), sphere.center) + plane.w >= sphere.radius;
        });
    }

    /// How far the point lies outside the farthest plane that it is outside of; not above zero when it is inside.
    float Outside(Vec3 point) const {
        float outside = -Infinity;
        for (const Vec4& plane : _planes) outside = std::max(outside, -(glm::dot(Vec3(plane), point) + plane.w));
        return outside;
    }

private:
    std::array<Vec4, 6> _planes;
};

/// The sun's view of the part of the world that gets shadows.
struct SunView {
    /// Moves in whole texels of the shadow map, so that the edges of shadows stay still while the camera moves.
    static SunView Over(const Sphere& area, Vec3 towardsSun, int resolution);

    /// From the world to 0..1 across the map and in depth.
    Mat4 ToMap() const { return Compose(Vec3(0.5f), Quat(), Vec3(0.5f)) * viewProjection; }

    Sphere area;
    Vec3 towardsSun;
    Mat4 viewProjection;
    Frustum frustum;
    int resolution = 0;
};

/// What one camera sees in one frame.
struct View {
    Pose pose;
    Mat4 viewProjection;
    Frustum frustum;
    LayerMask layers;
    /// The tangent of half the field of view; for an orthographic camera, half the height that it shows.
    float spread = 1;
    bool orthographic = false;
    /// See `QualityProfile::detailRange`.
    float detailRange = 1;
    /// See `QualityProfile::mergesDistant`.
    bool mergesDistant = false;
    std::optional<SunView> sun;
    /// From straight above, over the ground that gets contact shade.
    SunView zenith;

    /// How far off the nearest part of the sphere looks: its distance for an ordinary lens at the middle quality.
    float ApparentDistance(const Sphere& sphere) const {
        constexpr float ordinarySpread = 0.577f;
        const float distance = orthographic ? 1 : glm::distance(sphere.center, pose.position) - sphere.radius;
        return std::max(distance, 0.0f) * spread / (ordinarySpread * detailRange);
    }

    /// The share of the picture's height that the sphere seems to fill.
    float ApparentHeight(const Sphere& sphere) const {
        const float distance = orthographic ? 1 : std::max(glm::distance(sphere.center, pose.position), 1e-3f);
        return sphere.radius * detailRange / (distance * spread);
    }
};

} // namespace mt
