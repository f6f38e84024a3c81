/*
 * Checks how an island is generated, first in the separate steps and then as a whole. The step
 * tests feed small or seeded maps to the functions for heights, mesh, slopes and object placement
 * and compare the results with values worked out by hand or by a simpler formula. The scene tests
 * open the generator's scene, where work is done on other threads while frames run, and look at
 * the groups of objects that appear and at the number of threads. Maps are indexed by column and
 * then row throughout.
 */
#include <filesystem>
#include <thread>

#include "app/Application.h"
#include "engine/base/Random.h"
#include "engine/render/Texture.h"
#include "support/Driver.h"
#include "world/generation/IslandHeightsGenerator.h"
#include "world/generation/IslandMeshGenerator.h"
#include "world/generation/IslandObjectsGenerator.h"
#include "world/generation/IslandTexturesGenerator.h"

namespace mt::test {
namespace {

constexpr int Size = IslandHeightsGenerator::MapSize;

// The seed fixes the values, so a failure can be repeated with the same map.
FloatMap RandomMap(IVec2 size, uint64_t seed) {
    Random random(seed);
    FloatMap map(size);
    for (float& value : map.Values()) value = random.Value();
    return map;
}

// Writes a map as it reads on the page, the first row being y = 0. The width comes from the first
// row, so there must be at least one and the others must be no longer.
FloatMap MapOf(std::initializer_list<std::initializer_list<float>> rows) {
    FloatMap map({static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size())});
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (const float value : row) map.At(x++, y) = value;
        ++y;
    }
    return map;
}

TEST(IslandHeights, SmoothingTakesTheCheckerboardsColoursInTurn) {
    const FloatMap original = RandomMap({Size, Size}, 3);
    FloatMap unsmoothed = original;
    IslandHeightsGenerator::Smooth(unsmoothed, 0);
    EXPECT_EQ(unsmoothed, original);

    // Each pass averages the cells of one colour from the cells of the other, which it leaves alone.
    FloatMap before = original;
    for (int passes = 1; passes <= 3; ++passes) {
        // Starts from the original each time, so n passes in one call are compared with the n - 1
        // passes kept in `before`.
        FloatMap after = original;
        IslandHeightsGenerator::Smooth(after, passes);
        // The first pass changes the cells where x + y is odd, the second those where it is even,
        // the third the odd ones again.
        const int changedColour = passes % 2;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                // Rim cells lack a neighbour on some side, so no pass touches them.
                const bool interior = x > 0 && y > 0 && x < Size - 1 && y < Size - 1;
                if (!interior || (x + y) % 2 != changedColour) {
                    ASSERT_EQ(after.At(x, y), before.At(x, y)) << passes << " passes, at " << x << ", " << y;
                    continue;
                }
                const float mean = (before.At(x, y) + before.At(x - 1, y) + before.At(x + 1, y) + before.At(x, y - 1) +
                                    before.At(x, y + 1)) /
                                   5;
                ASSERT_FLOAT_EQ(after.At(x, y), mean) << passes << " passes, at " << x << ", " << y;
            }
        }
        before = after;
    }
}

TEST(IslandHeights, AFormOfTheMapsSizeScalesItAndAnyOtherLeavesItUnshaped) {
    const FloatMap noise = RandomMap({Size, Size}, 5);
    const FloatMap half({Size, Size}, 0.5f);
    // Only the first form has the map's size and halves the heights. The smaller one and the empty
    // one must leave them as they were, a scale of 1.
    const std::pair<FloatMap, float> cases[] = {{half, 0.5f}, {FloatMap({Size / 2, Size / 2}, 0.5f), 1}, {{}, 1}};
    for (const auto& [form, scale] : cases) {
        FloatMap heights = noise;
        IslandHeightsGenerator::Shape(heights, form);
        // Looks at one value in 997, which is enough for a scale that is the same for the whole
        // map.
        for (size_t i = 0; i < heights.Values().size(); i += 997)
            ASSERT_FLOAT_EQ(heights.Values()[i], noise.Values()[i] * scale) << form.Width();
    }
}

TEST(IslandHeights, TheFormIsTheRedOfThePictureWithItsBottomRowFirst) {
    Bitmap picture({2, 2}, {0, 0, 0, 255});
    picture.At(0, 1).r = 255; // bottom left
    picture.At(1, 0).r = 51;  // top right
    // Green at the bottom right must not show: that cell stays 0 in the form.
    picture.At(1, 1).g = 255;
    const FloatMap form = IslandHeightsGenerator::ReadForm(Texture(picture));
    // The picture's row 1 becomes the form's row 0. The top right cell is 51 / 255 = 0.2.
    EXPECT_EQ(form, MapOf({{1, 0}, {0, 0.2f}}));
}

TEST(IslandHeights, TheNoiseRunsFromZeroToOne) {
    const FloatMap heights = IslandHeightsGenerator::NoiseHeights({.seed = 2}, {.seed = 2});
    ASSERT_EQ(heights.Size(), IVec2(Size));
    const auto [low, high] = std::ranges::minmax(heights.Values());
    // Compared exactly: the least and the greatest sample must land on the ends of the range, not
    // merely near them.
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1);

    // At no frequency every sample is the same: the island is flat, not made of NaNs.
    FloatMap flat = IslandHeightsGenerator::NoiseHeights({.frequency = 0}, {.frequency = 0});
    // Smoothing averages neighbours, so a single NaN would spread to the cells around it.
    IslandHeightsGenerator::Smooth(flat, 3);
    EXPECT_THAT(flat.Values(), testing::Each(0.0f));
}

TEST(IslandMesh, RowsAlternateByHalfACellAndTheirTrianglesFollowTheRule) {
    FloatMap heights({4, 4});
    heights.At(1, 1) = 0.5f;
    // Cells are 2 wide and heights are multiplied by 10, so the 0.5 at (1, 1) ends up at y = 5.
    const Mesh mesh = IslandMeshGenerator::Surface(heights, 2, 10);
    ASSERT_EQ(mesh.Vertices().size(), 16u);
    // Vertex y * 4 + x stands at x = -4 + 2 * x, less 1 in odd rows, and z = -4 + 2 * y. Vertex 5
    // is column 1 of row 1: x = -4 + 2 - 1 = -3, z = -2. The texture coordinates are simply column
    // and row.
    const std::tuple<int, Vec3, Vec2> vertices[] = {
        {0, {-4, 0, -4}, {0, 0}}, {3, {2, 0, -4}, {3, 0}}, {5, {-3, 5, -2}, {1, 1}}, {15, {1, 0, 2}, {3, 3}}};
    for (const auto& [index, position, uv] : vertices) {
        EXPECT_TRUE(Near(mesh.Vertices()[index].position, position)) << index;
        EXPECT_EQ(mesh.Vertices()[index].uv, uv) << index;
    }

    // No triangle starts in the first row, nor at columns 0 and 3 of an even row or 0 and 1 of an odd one; column 1
    // of an even row starts only the first of its two.
    const std::vector<uint32_t> triangles = {6,  2,  1, 6,  1, 5,  7,  3,  2,  7,  2,  6,   // row 1
                                             9,  6,  5, 10, 7, 6,  10, 6,  9,               // row 2
                                             14, 10, 9, 14, 9, 13, 15, 11, 10, 15, 10, 14}; // row 3
    // Order matters as well as content. Vertex 9, for instance, is column 1 of row 2 and starts
    // only 9, 6, 5, while vertex 10 beside it starts two triangles.
    EXPECT_EQ(mesh.Indices(), triangles);

    const Mesh level = IslandMeshGenerator::Surface(FloatMap({5, 5}), 1, 5);
    // On level ground each face must point up, which holds only if the corners of both kinds of
    // triangle, in odd and even rows alike, go round the same way.
    for (size_t i = 0; i < level.Indices().size(); i += 3) {
        const auto corner = [&](size_t k) { return level.Vertices()[level.Indices()[i + k]].position; };
        EXPECT_TRUE(Near(FaceNormal(corner(0), corner(1), corner(2)), Axis::Up)) << "triangle " << i / 3;
    }
    // A map that is not square is refused.
    EXPECT_THROW(IslandMeshGenerator::Surface(FloatMap({4, 3}), 1, 5), Error);
}

TEST(IslandTextures, ASlopeIsTheSteepestStepToANeighbourButTheRimKeepsItsHeight) {
    // The one interior cell is 0.5 with neighbours 0.2, 0.4, 0.9 and 0.2. The largest difference
    // is 0.9 - 0.5 = 0.4, whether the step goes up or down.
    const FloatMap heights = MapOf({{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.9f}, {0.6f, 0.2f, 0.3f}});
    EXPECT_THAT(IslandTexturesGenerator::Slopes(heights).Values(),
                testing::Pointwise(testing::FloatEq(),
                                   MapOf({{0.1f, 0.2f, 0.3f}, {0.4f, 0.4f, 0.9f}, {0.6f, 0.2f, 0.3f}}).Values()));
}

TEST(IslandObjects, PeaksAreInteriorCellsBelowNoNeighbour) {
    // Each pair is a noise map and the peaks expected in it, 1 for a peak and 0 for the rest. Rim
    // cells are never peaks but still count as neighbours, so 0.8 under a rim of 0.9 is none.
    const std::pair<FloatMap, FloatMap> cases[] = {
        {MapOf({{0, 0, 0, 0}, {0, 1, 0.5f, 0}, {0, 0, 0, 0}}), MapOf({{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}})},
        // Ties count, and so does an even map.
        {MapOf({{0, 0, 0, 0}, {0, 0.7f, 0.7f, 0}, {0, 0, 0, 0}}), MapOf({{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}})},
        {FloatMap({4, 3}, 0.3f), MapOf({{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}})},
        // A higher rim takes the peak away.
        {MapOf({{0, 0.9f, 0, 0}, {0, 0.8f, 0, 0}, {0, 0, 0, 0}}), MapOf({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})},
    };
    for (const auto& [noise, peaks] : cases) EXPECT_EQ(IslandObjectsGenerator::Peaks(noise), peaks);

    const FloatMap grass = MapOf({{0.5f, 0.6f}});
    // A peak takes the grass value of its cell and the rest become 0.
    EXPECT_EQ(IslandObjectsGenerator::Placements(MapOf({{1, 0}}), grass), MapOf({{0.5f, 0}}));
    // Peaks of another size than the grass are not applied, and the grass comes back unchanged.
    EXPECT_EQ(IslandObjectsGenerator::Placements(FloatMap({3, 3}, 1), grass), grass);
}

/// The developer's scene, which grows an island as it starts.
class IslandGeneratorTest : public testing::Test {
protected:
    IslandGeneratorTest() {
        RegisterGameComponents();
        // Components have to be registered before this, since the scene is made of them.
        Scene::Open("Dev/IslandGenerator");
    }

    // The group bears its generator's name and hangs under it, as in "Generator/Rocks/Rocks". The
    // handle is empty until the group has been made.
    static Ref<Node> Group(std::string_view name) { return Scene::Top().Find(fmt::format("Generator/{0}/{0}", name)); }

    /// Until the last objects generator is done. These frames take next to no time, so each waits a little for the
    /// workers, which take what time they need.
    void GrowIsland() {
        game.WaitUntil(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return static_cast<bool>(Group("Rocks"));
            },
            1800);
    }

    // Linux lists one entry in this directory for each thread of the process.
    static int Threads() {
        const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
        return static_cast<int>(std::distance(begin(tasks), end(tasks)));
    }

    Driver game;
};

TEST_F(IslandGeneratorTest, ADisabledObjectsGeneratorIsPassedOver) {
    // Switched off before the first frame, so before any growing has begun.
    Scene::Top().Find("Generator/Bushes")->Require<IslandObjectsGenerator>().SetEnabled(false);
    GrowIsland();
    EXPECT_FALSE(Group("Bushes"));
    // The generators after the disabled one must still get their turn, or the wait above would not
    // end with the rocks.
    EXPECT_GT(Group("Palms")->ChildCount(), 0);
    EXPECT_GT(Group("Rocks")->ChildCount(), 0);
}

TEST_F(IslandGeneratorTest, NoCellHighEnoughMakesOnlyTheGroup) {
    // The settings are read in while the component is being added, not afterwards.
    auto& objects = Node::Create("Objects").Add<IslandObjectsGenerator>([](IslandObjectsGenerator& generator) {
        Read(Json::Parse(R"({ "_parentName": "Shells", "_objects": ["Nodes/node_stone"] })", "test"), generator);
    });
    // A level map of 0.49 has no cell high enough for an object, yet the group must be made, since
    // its presence is what tells that a generator is done.
    objects.Start(objects.CalculateMap(FloatMap({Size, Size}, 0.49f)));
    game.Frames(2);
    const Ref<Node> group = objects.Owner().Find("Shells");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->ChildCount(), 0);
}

TEST_F(IslandGeneratorTest, LeavingTheSceneStopsTheWorkerAtOnce) {
    // Counted with the scene open but before a frame has started the work.
    const int before = Threads();
    game.Frames(1);
    ASSERT_EQ(Threads(), before + 1) << "the heights are being worked out";
    Scene::Open("Dev/IslandGenerator");
    // No frame runs in between, so opening the scene again must itself have ended the old worker
    // and waited for it.
    EXPECT_EQ(Threads(), before);
    // The second round shows that a scene opened over a running one starts and stops its own
    // worker as well.
    game.Frames(1);
    Scene::Open("Dev/IslandGenerator");
    EXPECT_EQ(Threads(), before);
}

} // namespace
} // namespace mt::test
