/*
 * Runs the developer tools on small node trees written as JSON. Build turns such a text into a
 * started tree, Groups writes the text for two groups with levels of detail, and the tests call a
 * combiner and then look at what it added, what it switched off and which error it gave.
 */
#include "app/developer/Components.h"
#include "app/developer/MeshCombiners.h"
#include "app/developer/TestBenches.h"
#include "app/developer/TrailerTools.h"
#include "engine/Engine.h"
#include "engine/base/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "support/Test.h"

namespace mt::test {
namespace {

// Starts from fresh globals, which is why the components are registered on every call. The tree is
// provided under the name "Subject", which the combiners' error texts repeat. The single frame
// step lets the components start before a test uses them.
Node& Build(std::string json) {
    ResetGlobals();
    RegisterEngineComponents();
    RegisterDeveloperComponents();
    Resources::Provide("Subject", std::move(json));
    Node& root = Instantiate("Subject");
    Frame::Step(0.02f);
    return root;
}

TEST(DeveloperToolsTest, CurvesBlendTheirPointsDownToOne) {
    const Vec3 a{0, 0, 0}, b{0, 4, 0}, c{4, 4, 0}, d{4, 0, 8};
    // The cubic's own formula, for comparison.
    const auto cubic = [&](float t) {
        const float u = 1 - t;
        return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
    };
    // A lone point is the curve at any time. Two points at 0.25 give a quarter of (4, 0, 8), which
    // is (1, 0, 2). Four points at 0.5 weigh 1, 3, 3 and 1 eighths: x is (3 * 0 + 3 * 4 + 4) / 8 =
    // 2, y is (12 + 12) / 8 = 3 and z is 8 / 8 = 1.
    const struct {
        std::vector<Vec3> points;
        float time;
        Vec3 expected;
    } cases[] = {
        {{b}, 0.7f, b},       {{a, d}, 0.25f, {1, 0, 2}},        {{a, b, c}, 0.5f, {1, 3, 0}},    {{a, b, c, d}, 0, a},
        {{a, b, c, d}, 1, d}, {{a, b, c, d}, 0.3f, cubic(0.3f)}, {{a, b, c, d}, 0.5f, {2, 3, 1}},
    };
    for (const auto& [points, time, expected] : cases) {
        EXPECT_TRUE(Near(BezierTest::GetPoint(points, time), expected)) << points.size() << " points at " << time;
        // The mover has a four-point function of its own, which must agree with the general one.
        if (points.size() == 4) {
            EXPECT_TRUE(Near(ShipMoverTest::GetBezQuadPoint(a, b, c, d, time), expected)) << "at " << time;
        }
    }
    EXPECT_EQ(ErrorOf([] { BezierTest::GetPoint({}, 0.5f); }), "a curve needs a point at least");
}

TEST(DeveloperToolsTest, TheFrameCounterIsGoneAfterItsFirstFrame) {
    Node& root =
        Build(R"({"components": {"Canvas": {}}, "children": [{"name": "Counter", "components": {"FPS": {}}}]})");
    // The step inside Build was the first frame. The component has removed itself by now, but its
    // node stays.
    EXPECT_FALSE(Scene::Find<FPS>(Inactive::Include));
    EXPECT_TRUE(root.Find("Counter"));
}

/// Two barrels under groups of their own, with so many levels, and a fern in one level of the second. Every level
/// also names a renderer without a mesh.
std::string Groups(int firstLevels, int secondLevels, bool fern = false) {
    // Level i gets the screen height 0.4 / (i + 1), so 0.4 and then 0.2, and its barrel stands i
    // units up, which lets the bounds tell the levels apart. A model given as odd replaces the
    // barrel of level 1 alone.
    const auto group = [](std::string_view name, int levels, std::string_view odd) {
        std::string list, children;
        for (int i = 0; i < levels; ++i) {
            list += fmt::format(R"({}{{"screenHeight": {}, "renderers": ["L{}", "Empty"]}})", i ? ", " : "",
                                0.4 / (i + 1), i);
            children += fmt::format(R"(, {{"name": "L{}", "model": "{}", "position": [0, {}, 0]}})", i,
                                    i == 1 && !odd.empty() ? odd : "Models/Props/Barrel", i);
        }
        return fmt::format(R"({{"name": "{}", "position": [{}, 0, 0], "components": {{"LodGroup": {{"levels": [{}]}}}},
            "children": [{{"name": "Empty", "components": {{"MeshRenderer": {{}}}}}}{}]}})",
                           name, name == "A" ? -3 : 3, list, children);
    };
    return fmt::format(R"({{"components": {{"LodCombiner": {{}}, "MeshCombiner": {{}}}}, "children": [{}, {}]}})",
                       group("A", firstLevels, ""), group("B", secondLevels, fern ? "Models/Nature/Fern" : ""));
}

TEST(DeveloperToolsTest, LevelsOfDetailAreMergedOnceInTheWorld) {
    Node& root = Build(Groups(2, 2));
    auto& combiner = root.Require<LodCombiner>();
    combiner.Optimize();

    const Ref<LodGroup> merged = root.Get<LodGroup>();
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->Levels().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Ref<Node> level = root.Find(fmt::format("LOD{}", i));
        ASSERT_TRUE(level);
        const auto& renderer = level->Require<MeshRenderer>();
        // The merged renderer is the level's only one, so the empty renderers named by the groups
        // were passed over.
        EXPECT_THAT(merged->Levels()[i].renderers, testing::ElementsAre(&renderer));
        EXPECT_FLOAT_EQ(merged->Levels()[i].screenHeight, 0.4f / static_cast<float>(i + 1));
        // Both barrels, each where it stood, in white.
        EXPECT_NEAR(renderer.WorldBounds().min.x, -3.4, 0.1);
        // The groups stand at -3 and 3 and a barrel reaches about 0.4 to each side, hence -3.4 and
        // 3.4.
        EXPECT_NEAR(renderer.WorldBounds().max.x, 3.4, 0.1);
        EXPECT_NEAR(renderer.WorldBounds().min.y, i, 0.1);
        EXPECT_TRUE(std::ranges::all_of(renderer.GetMesh()->Vertices(),
                                        [](const Vertex& vertex) { return vertex.color.ToVec4() == Vec4(1); }));
        for (const char* group : {"A", "B"}) EXPECT_FALSE(root.Find(fmt::format("{}/L{}", group, i))->IsActive());
    }
    // Only the group components are disabled here, while it is the nodes of the merged levels that
    // are inactive.
    for (const char* group : {"A", "B"}) EXPECT_FALSE(root.Find(group)->Require<LodGroup>().IsEnabled());

    // A second run changes nothing. The four children are A, B, LOD0 and LOD1, and the three
    // groups are the root's merged one and the two disabled originals.
    combiner.Optimize();
    EXPECT_EQ(root.ChildCount(), 4);
    EXPECT_EQ(root.GetAll<LodGroup>().size(), 1u);
    EXPECT_EQ(root.GetAllInChildren<LodGroup>().size(), 3u);
}

TEST(DeveloperToolsTest, TheCombinersRefuseWhatTheyCannotMerge) {
    const auto optimize = [](std::string json) {
        return ErrorOf([&] { Build(std::move(json)).Require<LodCombiner>().Optimize(); });
    };
    EXPECT_EQ(optimize(R"({"components": {"LodCombiner": {}}, "children": [{"model": "Models/Props/Barrel"}]})"),
              "no any lods");
    EXPECT_EQ(optimize(Groups(3, 2)), "there are differernt lods in children");
    // Level 0 holds barrels only and is merged first; the fern then stops level 1.
    EXPECT_EQ(optimize(Groups(2, 2, true)),
              "All renderers in one level of lod must have equal materials, in prefab: Subject, LOD index: 1");
    // What it merged before the fault stays switched off.
    EXPECT_FALSE(Scene::Top().Children().back()->Find("A/L0")->IsActive());
    // The level that failed keeps its sources active. Build's root is out of reach after the
    // error, so it is found as the last child of the top node.
    EXPECT_TRUE(Scene::Top().Children().back()->Find("A/L1")->IsActive());

    EXPECT_THAT(ErrorOf([] { Build(Groups(2, 2)).Require<LodCombiner>().CombineWithoutLods(); }),
                testing::HasSubstr("not implemented"));
    // This combiner takes all levels together, so its message names the path of the renderer that
    // differs and no level.
    EXPECT_EQ(ErrorOf([] { Build(Groups(2, 2, true)).Require<Zel::MeshCombiner::MeshCombiner>().CombineMeshes(); }),
              "All renderers must have equal materials, in prefab: Subject (Subject/B/L1)");
}

TEST(DeveloperToolsTest, MeshesAreMergedOntoTheirRoot) {
    Node& root = Build(R"({"model": "Models/Props/Barrel", "components": {"MeshCombiner": {}}, "children": [
        {"name": "Left", "model": "Models/Props/Barrel", "position": [-2, 0, 0]},
        {"name": "Right", "model": "Models/Props/Barrel", "position": [2, 0, 0], "rotation": [0, 0, 90]}]})");
    root.Require<Zel::MeshCombiner::MeshCombiner>().CombineMeshes();

    // The order matters below: the root's own renderer comes first, and the merged one was added
    // after it.
    const std::vector<Ref<MeshRenderer>> renderers = root.GetAll<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    // The root's own is switched off, and not its node, which holds the result.
    EXPECT_FALSE(renderers[0]->IsEnabled());
    EXPECT_TRUE(root.IsActive());
    const MeshRenderer& merged = *renderers[1];
    // The left barrel stands at -2 and is about 0.4 in radius. The right one is turned by 90
    // degrees about z, so its height runs from x = 2 towards the left and the bounds end at 2.0,
    // where an upright barrel would reach 2.4.
    EXPECT_NEAR(merged.WorldBounds().min.x, -2.4, 0.1);
    // The right barrel lies on its side.
    EXPECT_NEAR(merged.WorldBounds().max.x, 2.0, 0.1);
    EXPECT_FALSE(root.Find("Left")->IsActive());
    EXPECT_FALSE(root.Find("Right")->IsActive());
}

} // namespace
} // namespace mt::test
