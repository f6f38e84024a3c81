/*
 * Builds small prefabs from JSON text and checks what the rendering components do to the global
 * graphics state, to materials and to the node tree. Tests go through Build, which registers the
 * component types, provides the text as a resource and steps one frame, so the components have
 * already run when it returns. Later changes to a node need another frame only where the test
 * steps one itself.
 */
#include "actors/nodes/InteractableIslandObject.h"
#include "engine/Engine.h"
#include "engine/base/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "support/Test.h"
#include "world/rendering/Components.h"
#include "world/rendering/MeshTools.h"
#include "world/rendering/foamCamera.h"

namespace mt::test {
namespace {

// Registration comes first because the JSON names its components by type. The resource name
// matters too: the error that the unequal materials test waits for quotes "Subject" as the prefab.
Node& Build(std::string json) {
    RegisterEngineComponents();
    RegisterRenderingComponents();
    Resources::Provide("Subject", std::move(json));
    Node& root = Instantiate("Subject");
    Frame::Step(0.02f);
    return root;
}

TEST(RenderingTest, TheManagerLightsTheSceneAndTiesShaderDetailToTheQuality) {
    // Starts from a detail other than the 500 checked at the end, so that the last check cannot
    // pass on a leftover value.
    Graphics::SetShaderDetail(100);
    Node& root = Build(R"({"rotation": [90, 0, 0], "components": {"Camera": {}, "renderManager_v2": {
        "_lightMain": ".", "_lightColor": "#FF0000", "_shadowColor": "black", "_fogColor": "white",
        "_fogSunColor": "white", "_fogMode": "Directional"}}})");
    // A pitch of 90 degrees turns the node's forward straight down, so the vector expected here
    // runs against it, back towards the light.
    EXPECT_TRUE(Near(Graphics::GlobalVector("_lightMain"), Axis::Up));
    EXPECT_TRUE(Near(Graphics::GlobalVector("_ambientColor"), {1, 0, 0}));
    EXPECT_THAT(Graphics::Keywords(), testing::ElementsAre("_FOGDIR_ON", "_POST_ON"));
    EXPECT_TRUE(root.Require<Camera>().keepsDepth);
    Graphics::SetQuality(4);
    EXPECT_EQ(Graphics::ShaderDetail(), 500);
}

TEST(RenderingTest, FoamFormsRoundWhatStandsInTheWaterFromQualityThreeUp) {
    // One quality on either side of the threshold. Both passes build the sea anew after a reset,
    // since the quality is global.
    for (const int quality : {2, 3}) {
        ResetGlobals();
        Graphics::SetQuality(quality);
        Node& sea = Build(R"({"components": {"foamCamera": {"_layers": ["Resource"]}}, "children": [
            {"name": "Rock", "layer": "Resource", "position": [0, 1, 0], "model": "Models/Nature/Rock"},
            {"name": "Swimmer", "position": [0, -1, 0], "model": "Models/Nature/Rock"},
            {"name": "Palm", "layer": "Resource", "position": [5, 1, 0], "model": "Models/Nature/Rock"}]})");
        const auto foams = [&](std::string_view name) { return sea.Find(name)->Require<MeshRenderer>().ShapesShore(); };
        auto& palm = sea.Find("Palm")->Add<InteractableIslandObject>();
        EXPECT_FALSE(foams("Rock"));
        // From a height of 1 down to -1, the same as the swimmer's.
        sea.Find("Rock")->Move({0, -2, 0});
        *foamCamera::NeedUpdate = true;
        Frame::Step(0.02f);
        EXPECT_EQ(foams("Rock"), quality == 3);
        // As deep as the rock, but not in the Resource layer that the camera is given, so it forms
        // no foam at either quality.
        EXPECT_FALSE(foams("Swimmer"));

        // A resource node that is used up has the shore charted again without being asked.
        sea.Find("Rock")->Move({0, 2, 0});
        // The test does not set NeedUpdate again, so the rock, back at a height of 1, can lose its
        // foam only through the palm being disabled. At quality 2 it had none to lose.
        palm.SetEnabled(false);
        Frame::Step(0.02f);
        EXPECT_FALSE(foams("Rock"));
    }
}

TEST(RenderingTest, SnowLastsWhileItIsEnabled) {
    Node& root = Build(R"({"children": [
        {"name": "Ground", "components": {"MeshRenderer": {"material": "Materials/Terrain"}}},
        {"name": "Snowman", "active": false},
        {"name": "Winter", "components": {"shaderSpecialEvent": {
            "newMaterial": "Materials/Unlit", "Terrain": "../Ground", "extraContent": "../Snowman"}}}]})");
    // Build leaves Winter active, so the first pass checks the state it brought about and the
    // second checks that all of it is undone.
    for (const bool snows : {true, false}) {
        root.Find("Winter")->SetActive(snows);
        EXPECT_EQ(Graphics::Keywords().contains("_SNOW_ON"), snows);
        EXPECT_EQ(root.Find("Snowman")->IsActive(), snows);
        EXPECT_EQ(root.Find("Ground")->Require<MeshRenderer>().SharedMaterial(),
                  Material::Load(snows ? "Materials/Unlit" : "Materials/Terrain"));
    }
}

TEST(RenderingTest, AReversedMeshIsSolidFromInside) {
    Resources::Provide("Models/Cube", R"({"box": 4, "color": "white"})");
    Build(R"({"components": {"Model": {"model": "Models/Cube"}, "ReverseNormals": {}}})");
    // The ray starts within the box and meets the wall ahead from behind. An unreversed wall would
    // have its normal along the ray, not against it.
    const auto hit = Physics::Raycast({{0.3f, 0, 0}, Axis::Forward});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(Near(hit->normal, -Axis::Forward));
}

// Only the model of B varies. The root stands at x = 50 so that a mesh merged about the origin
// would show up in the bounds.
std::string TwoModels(std::string_view second) {
    return fmt::format(R"({{"position": [50, 0, 0], "components": {{"LodOptimizer": {{}},
        "LodGroup": {{"levels": [{{"screenHeight": 0.1, "renderers": ["A", "B"]}}]}}}}, "children": [
        {{"name": "A", "model": "Models/Props/Barrel", "position": [-2, 0, 0]}},
        {{"name": "B", "model": "{}", "position": [2, 0, 0]}}]}})",
                       second);
}

TEST(RenderingTest, ALevelOfDetailIsMergedInPlace) {
    Node& root = Build(TwoModels("Models/Props/Barrel"));
    // Both parts are gone and a single child, LOD0, stands in for them.
    ASSERT_EQ(root.ChildCount(), 1);
    const Ref<MeshRenderer> merged = root.Find("LOD0")->Get<MeshRenderer>();
    EXPECT_THAT(root.Require<LodGroup>().Levels()[0].renderers, testing::ElementsAre(merged));
    // The barrels stand at 50 - 2 = 48 and 50 + 2 = 52, and each reaches about 0.4 further out.
    EXPECT_NEAR(merged->WorldBounds().min.x, 47.6, 0.1);
    EXPECT_NEAR(merged->WorldBounds().max.x, 52.4, 0.1);
}

TEST(RenderingTest, ALevelOfUnequalMaterialsIsLeftAsItIs) {
    // Set up before Build, because the error is logged while the prefab comes to life.
    ExpectLoggedError("must have equal materials, in prefab: Subject, LOD index: 0");
    EXPECT_EQ(Build(TwoModels("Models/Nature/Fern")).ChildCount(), 2);
}

} // namespace
} // namespace mt::test
