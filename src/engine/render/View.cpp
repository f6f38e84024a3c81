/*
 * Computes bounding spheres, the six planes around what a view-projection matrix shows, and the
 * sun's orthographic view of a spherical area, which gets its planes from the same `Frustum`.
 */
#include "engine/render/View.h"

namespace mt {

Sphere Sphere::Around(const Bounds& bounds) {
    return bounds.IsEmpty() ? Sphere{} : Sphere{bounds.Center(), glm::length(bounds.Size()) / 2};
}

Sphere Sphere::Transformed(const Mat4& matrix) const {
    // The longest axis decides under uneven scaling: scales of 1, 2 and 3 turn a radius of 2 into
    // 6.
    const float squaredScale = std::max({SquaredLength(matrix[0]), SquaredLength(matrix[1]), SquaredLength(matrix[2])});
    return {TransformPoint(matrix, center), radius * std::sqrt(squaredScale)};
}

Frustum::Frustum(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    for (int side = 0; side < 6; ++side) {
        // Inside, -w <= x <= w, and likewise for y and z, so row 3 plus or minus another row gives
        // at least 0. Dividing by the normal's length turns that into a distance.
        const Vec4 plane = side % 2 ? rows[3] - rows[side / 2] : rows[3] + rows[side / 2];
        _planes[side] = plane / glm::length(Vec3(plane));
    }
}

SunView SunView::Over(const Sphere& area, Vec3 towardsSun, int resolution) {
    // Room for what stands between the area and the sun.
    const float reach = area.radius + 60;
    const Quat toSunSpace = glm::inverse(LookRotation(-towardsSun));
    const float texel = 2 * area.radius / float(resolution);
    // Moving by whole texels keeps shadow edges from crawling as the area moves: radius 50 at
    // resolution 1000 makes a texel 0.1, and 12.34 becomes 12.3.
    const Vec3 center = glm::round(toSunSpace * area.center / texel) * texel;
    const Mat4 viewProjection = glm::ortho(center.x - area.radius, center.x + area.radius, center.y - area.radius,
                                           center.y + area.radius, center.z - reach, center.z + area.radius) *
                                glm::mat4_cast(toSunSpace);
    return {area, towardsSun, viewProjection, Frustum(viewProjection), resolution};
}

} // namespace mt
