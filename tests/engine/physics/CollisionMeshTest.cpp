#include <set>

#include "engine/physics/CollisionMesh.h"
#include "engine/render/Mesh.h"
#include "support/Test.h"

namespace mt::test {
namespace {

constexpr int Cells = 192;
constexpr float Slope = 0.25f;

float GroundHeight(float x, float z) { return Slope * x + 0.1f * z; }

/// A sloping square of 192 by 192 cells around the origin, large enough to be held in parts, and three walls across
/// it, at x = -40, 0 and 40, that face both ways.
Mesh LargeGround() {
    Mesh mesh;
    const auto corner = [](int column, int row) {
        const Vec2 at = Vec2(column - Cells / 2, row - Cells / 2);
        return Vec3(at.x, GroundHeight(at.x, at.y), at.y);
    };
    for (int z = 0; z < Cells; ++z)
        for (int x = 0; x < Cells; ++x) {
            mesh.AddFace({corner(x, z), corner(x, z + 1), corner(x + 1, z + 1)});
            mesh.AddFace({corner(x, z), corner(x + 1, z + 1), corner(x + 1, z)});
        }
    for (const float x : {-40.0f, 0.0f, 40.0f}) {
        const Vec3 a{x, 50, -90}, b{x, 50, 90}, c{x, 80, 90}, d{x, 80, -90};
        mesh.AddFace({a, b, c});
        mesh.AddFace({a, c, d});
        mesh.AddFace({a, c, b});
        mesh.AddFace({a, d, c});
    }
    return mesh;
}

TEST(CollisionMesh, ALargeMeshIsFoundWholeAndTheNearestHitWins) {
    const Mesh mesh = LargeGround();
    const CollisionMesh tree(mesh);
    const Mat4 placed = glm::translate(Mat4(1), Vec3(0, 5, 0));

    for (int z = -90; z <= 90; z += 15)
        for (int x = -90; x <= 90; x += 15) {
            const Vec2 at = Vec2(x, z) + 0.3f;
            const auto hit = tree.Raycast(placed, {{at.x, 200, at.y}, -Axis::Up}, 400);
            ASSERT_TRUE(hit) << at.x << " " << at.y;
            EXPECT_NEAR(hit->gap.point.y, GroundHeight(at.x, at.y) + 5, 1e-3f) << at.x << " " << at.y;
        }

    // Walls in different parts of the mesh lie on the way: whichever part holds them, the first one along the ray is
    // met.
    const auto wall = [&](float from, Vec3 direction) {
        const auto hit = tree.Raycast(placed, {{from, 70, 10}, direction}, 400);
        return hit ? std::optional(hit->gap.point.x) : std::nullopt;
    };
    EXPECT_THAT(wall(-100, Axis::Right), testing::Optional(testing::FloatNear(-40, 1e-3f)));
    EXPECT_THAT(wall(100, -Axis::Right), testing::Optional(testing::FloatNear(40, 1e-3f)));
    EXPECT_THAT(wall(20, -Axis::Right), testing::Optional(testing::FloatNear(0, 1e-3f)));
    EXPECT_FALSE(tree.Raycast(placed, {{-100, 70, 10}, Axis::Right}, 50)) << "the first wall is beyond its length";

    // Every triangle that reaches into an area is collected, from each part that it falls in, and only once.
    const Bounds area{{-3, 0, -2}, {4, 90, 3}};
    std::vector<Convex> triangles;
    tree.Collect(placed, area, triangles);
    size_t expected = 0;
    for (int i = 0; i < mesh.TriangleCount(); ++i) {
        Bounds around;
        for (int corner = 0; corner < 3; ++corner)
            around.Add(mesh.Vertices()[mesh.Indices()[i * 3 + corner]].position + Vec3(0, 5, 0));
        if (around.Intersects(area)) ++expected;
    }
    // A wall's two sides share their corners, so a triangle is told by its centre and the way that it faces.
    std::set<std::array<float, 6>> distinct;
    for (const Convex& shape : triangles) {
        const Triangle& triangle = std::get<Triangle>(shape);
        const Vec3 centre = (triangle.a + triangle.b + triangle.c) / 3.0f, normal = triangle.Normal();
        distinct.insert({centre.x, centre.y, centre.z, normal.x, normal.y, normal.z});
        EXPECT_TRUE(BoundsOf(shape).Intersects(area.Grown(Vec3(1))));
    }
    EXPECT_GE(distinct.size(), expected);
    EXPECT_EQ(distinct.size(), triangles.size()) << "no triangle twice";
}

} // namespace
} // namespace mt::test
