/*
 * Checks MergeSolids by comparing its result with figures worked out from the solids that went in.
 * The first test runs a table of placements and compares triangle count, enclosed volume and outer
 * bounds. The second passes a separate list of hiding solids, which may remove faces from the
 * shown ones but add nothing of their own.
 */
#include "Props.h"
#include "engine/render/SolidMerge.h"
#include "support/Test.h"

namespace mt::test {
namespace {

Mat4 At(Vec3 position, float yaw = 0) { return Compose(position, Euler({0, yaw, 0}), Vec3(1)); }

TEST(SolidMerge, LeavesOutFacesBetweenNeighboursAndKeepsTheOutline) {
    const MeshPtr red = BoxMesh(Vec3(1), Color::Hex(0xd04030)), blue = BoxMesh(Vec3(1), Color::Hex(0x3050c0));
    const MeshPtr plinth = BoxMesh({2, 1, 2}, Color::Hex(0xd04030));
    struct Case {
        const char* name;
        std::vector<PlacedMesh> solids;
        int triangles;
        /// Unless a face stays whole beneath another solid, which makes the surface open though it looks the same.
        bool closed = true;
    };
    // A box has 12 triangles. Three red ones in a row start with 36 and end as one box of 12,
    // while a red and a blue one each lose just the touching face, leaving 10 + 10 = 20.
    const Case cases[] = {
        {"a row of one colour is one box",
         {{red.get(), At({0, 0, 0})}, {red.get(), At({1, 0, 0})}, {red.get(), At({2, 0, 0})}},
         12},
        {"a turned one still lines up", {{red.get(), At({0, 0, 0})}, {red.get(), At({1, 0, 0}, 90)}}, 12},
        {"two colours keep their own faces", {{red.get(), At({0, 0, 0})}, {blue.get(), At({1, 0, 0})}}, 20},
        {"a square of four is one box",
         {{red.get(), At({0, 0, 0})},
          {red.get(), At({1, 0, 0})},
          {red.get(), At({0, 0, 1})},
          {red.get(), At({1, 0, 1})}},
         12},
        // The plinth's top stays whole, under the box too.
        {"one standing on another", {{plinth.get(), At({0, 0, 0})}, {red.get(), At({0, 1, 0})}}, 22, false},
        {"apart, nothing goes", {{red.get(), At({0, 0, 0})}, {red.get(), At({3, 0, 0})}}, 24},
        {"turned off the axes, kept as it is", {{red.get(), At({0, 0, 0})}, {red.get(), At({1.2f, 0, 0}, 45)}}, 24},
    };
    for (const Case& test : cases) {
        const Mesh merged = MergeSolids(test.solids);
        EXPECT_EQ(merged.TriangleCount(), test.triangles) << test.name;
        float volume = 0;
        Bounds bounds;
        for (const PlacedMesh& solid : test.solids) {
            // The matrix can be left out here because At turns and moves but scales by 1, so the
            // volume stays the same. The bounds do need it.
            volume += Volume(*solid.mesh);
            bounds.Add(solid.mesh->GetBounds().Transformed(solid.matrix));
        }
        if (test.closed) {
            EXPECT_NEAR(Volume(merged), volume, 1e-3f) << test.name;
        }
        EXPECT_TRUE(Near(merged.GetBounds().min, bounds.min) && Near(merged.GetBounds().max, bounds.max)) << test.name;
    }
}

TEST(SolidMerge, KeepsColoursAndLetsHidingSolidsOnlyHide) {
    const MeshPtr red = BoxMesh(Vec3(1), Color::Hex(0xd04030)), blue = BoxMesh(Vec3(1), Color::Hex(0x3050c0));
    // The red box ends at x = 0.5, where the blue one begins. Its right face goes, 12 - 2 = 10
    // triangles, and the bounds must still stop at 0.5.
    const PlacedMesh shown[] = {{red.get(), At({0, 0, 0})}}, hiding[] = {{blue.get(), At({1, 0, 0})}};
    const Mesh merged = MergeSolids(shown, hiding);
    EXPECT_EQ(merged.TriangleCount(), 10);
    EXPECT_TRUE(Near(merged.GetBounds().max, {0.5f, 0.5f, 0.5f}));
    for (const Vertex& vertex : merged.Vertices()) {
        EXPECT_EQ(vertex.color, Color::Hex(0xd04030));
        EXPECT_NE(vertex.normal, Axis::Right);
    }
}

} // namespace
} // namespace mt::test
