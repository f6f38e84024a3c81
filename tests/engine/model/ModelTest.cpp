/*
 * JSON recipes are built into models, and the tests check their shapes, colours, bones and error
 * messages. Then they check that models foreseen by the workers equal those built on the spot. The
 * last tests put models into a scene with animation and physics. Most recipes are provided under
 * the one path Models/Test, so the globals are reset between them, as a loaded model is shared by
 * path, seed and recolouring.
 */
#include <chrono>
#include <thread>

#include "../render/Props.h"
#include "engine/Engine.h"
#include "engine/base/Resources.h"
#include "engine/model/Model.h"
#include "engine/physics/Physics.h"
#include "support/Driver.h"

namespace mt::test {
namespace {

using testing::HasSubstr;

// Without the reset an earlier model under the same path could be handed out instead of this
// recipe. Resources provided before the call survive it, which the test of nested recipes relies
// on.
std::shared_ptr<const ModelData> Make(std::string recipe, int seed = 0) {
    ResetGlobals();
    Resources::Provide("Models/Test", std::move(recipe));
    return ModelData::Load("Models/Test", seed);
}

// The mesh of the nearest level is copied out, so it stays valid when the model is gone.
Mesh MeshOf(std::string recipe, int seed = 0) { return *Make(std::move(recipe), seed)->levels[0].mesh; }

TEST(ModelRecipe, ShapesAreClosedAndFaceOutwards) {
    // The volumes follow from geometry. The notched extrusion is (3 * 2 - 1) * 2 = 10. The last
    // bevel reaches 0.5 inwards but only half the depth, so two blunt pyramids from 2 wide to 1
    // make 0.2 * (4 + 2 + 1) / 3 = 0.467.
    const std::tuple<const char*, float, float> cases[] = {
        {R"("box": [1, 2, 3])", 6, 0.001f},
        {R"("box": 2, "bevel": 0.1)", 7.885f, 0.01f},
        {R"("box": 1, "at": [2, 0, 2], "mirror": "xz")", 4, 0.001f},
        {R"("box": 1, "taper": 0)", 1 / 3.0f, 0.001f},
        {R"("cylinder": [1, 2], "sides": 64)", 2 * Pi, 0.02f},
        {R"("tube": [[0, 0, 0, 0.5], [0, 4, 0]], "sides": 4, "steps": 32, "bend": 90)", 2, 0.01f},
        {R"("sheet": [[[0, 0, 0], [1, 0, 0]], [[0, 1, 0], [1, 1, 1]]])", 0, 0.001f},
        {R"("cylinder": [1, 2], "sides": 64, "arc": 180)", Pi, 0.02f},
        {R"("lathe": [[0, 3], [1, 0]], "sides": 64)", Pi, 0.02f},
        {R"("ball": 2, "sides": 32)", 4 * Pi / 3, 0.1f},
        {R"("blob": 2, "detail": 6, "rough": 0.02)", 4 * Pi / 3, 0.15f},
        {R"("rock": 2)", 5, 2},
        {R"("tube": [[0, 0, 0, 1], [2, 0, 0]], "sides": 4)", 4, 0.001f},
        {R"("hoop": [2, 0.5], "sides": 32, "steps": 64)", Pi * Pi, 0.15f},
        {R"("extrude": [[0, 0], [3, 0], [3, 2], [2, 2], [2, 1], [1, 1], [1, 2], [0, 2]], "depth": 2)", 10, 0.001f},
        {R"("extrude": [[0, 0], [0, 2], [2, 2], [2, 0]], "depth": 0.2, "bevel": 0.5)", 0.467f, 0.002f}};
    for (const auto& [part, volume, tolerance] : cases)
        EXPECT_NEAR(Volume(MeshOf(fmt::format("{{{}}}", part))), volume, tolerance) << part;
}

TEST(ModelRecipe, RepeatsPlaceTheirCopies) {
    // Boxes are 2 wide, so the bounds reach 1 beyond the outer centres. Three copies at a step of
    // 2 have centres at 0, 2 and 4, which gives -1 to 5.
    const std::tuple<const char*, int, Vec3, Vec3> cases[] = {
        {R"("repeat": 3, "step": [2, 0, 0], "at": [0, 5, 0])", 3, {-1, 4, -1}, {5, 6, 1}},
        {R"("radial": 4, "radius": 3, "at": [10, 0, 0])", 4, {6, -1, -4}, {14, 1, 4}},
        {R"("radial": 3, "radius": 3, "spread": 180)", 3, {-4, -1, -1}, {4, 1, 4}},
        {R"("at": [[2, 0, 0], [2, 4, 0]], "mirror": "x")", 4, {-3, -1, -1}, {3, 5, 1}}};
    for (const auto& [placement, copies, min, max] : cases) {
        const Mesh mesh = MeshOf(fmt::format(R"({{"box": 2, {}}})", placement));
        // A plain box has 12 triangles, so the total tells how many copies were made.
        EXPECT_EQ(mesh.TriangleCount(), copies * 12) << placement;
        EXPECT_TRUE(Near(mesh.GetBounds().min, min)) << placement;
        EXPECT_TRUE(Near(mesh.GetBounds().max, max)) << placement;
    }
}

TEST(ModelRecipe, JitterFollowsTheSeed) {
    const auto corner = [](int seed) { return MeshOf(R"({"box": 1, "jitter": {"at": 3}})", seed).GetBounds().min; };
    EXPECT_TRUE(Near(corner(1), corner(1)));
    EXPECT_FALSE(Near(corner(1), corner(2)));
}

TEST(ModelRecipe, RecolouringReachesThroughNestedRecipes) {
    // The colour is renamed twice on its way out, sand to red and red to green, and keeps its
    // factor: half of full green is 0.5. Variation and shade are turned off so that the colour can
    // be compared exactly.
    Resources::Provide("Models/Inner", R"({"box": 1, "color": "sand*0.5"})");
    Resources::Provide("Models/Middle", R"({"use": "Models/Inner", "recolor": {"sand": "red"}})");
    const Mesh mesh = MeshOf(R"({"use": "Models/Middle", "recolor": {"red": "#00FF00"}, "vary": 0, "shade": 0})");
    EXPECT_EQ(mesh.Vertices()[0].color, (Color{0, 0.5f, 0, 1}));
}

TEST(ModelRecipe, ShadeGathersAtTheFootAndSwayAtTheTip) {
    // The cylinder stands on the ground and is 2 high, so a height of 1 tells its two ends apart.
    // The top must stay white and sway by the full 0.5, while the foot is darkened and stands
    // still.
    for (const Mesh mesh = MeshOf(R"({"cylinder": [0.2, 2], "vary": 0, "grounded": true, "sway": 0.5})");
         const Vertex& vertex : mesh.Vertices()) {
        const bool top = vertex.position.y > 1;
        EXPECT_EQ(vertex.color == Color::White, top);
        EXPECT_NEAR(vertex.sway, top ? 0.5f : 0, 0.01f);
    }
}

TEST(ModelRecipe, BadContentNamesItsPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"box": 1, "sides": 5})", "sides: unknown field"},
        {R"({"box": 1, "ball": 1})", "ball: a part has one shape"},
        {R"({"box": 1, "color": "mauve"})", "color: \"mauve\" is neither"},
        {R"({"tube": [[0, 0, 0], [0, 1, 0]]})", "tube: the first point needs a radius"},
        {R"({"cylinder": [1, 1], "sides": 2})", "sides: must be from 3"},
        {R"({"use": "Models/Nothing"})", "use: \"Models/Nothing\" is neither"},
        {R"({"use": "Models/Test"})", "use: \"Models/Test\" would contain itself"}};
    for (const auto& [part, problem] : cases) {
        const std::string model = fmt::format("{{\"parts\": [\n{}]}}", part);
        EXPECT_THAT(ErrorOf([&] { Make(model); }), HasSubstr(std::string("Models/Test.json:2: ") + problem));
    }
}

TEST(ModelRecipe, EveryRecipeOfTheGameBuildsAndKeepsItsSizeFromAfar) {
    const auto paths = Resources::List("Models");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const auto model = ModelData::Load(path);
        // Size is the diagonal of the bounds, so a distant level may be simpler but must not lose
        // half the model's extent.
        const auto size = [](const ModelData::Level& level) { return glm::length(level.mesh->GetBounds().Size()); };
        EXPECT_GT(size(model->levels.back()), size(model->levels.front()) * 0.5f) << path;
    }
}

TEST(ModelRecipe, BuildingPiecesEndInAPlainBoxFromAfar) {
    for (const char* piece : {"Wall", "Window", "HalfWall", "Found"})
        for (const int look : {1, 2, 3}) {
            const std::string path = fmt::format("Models/Building/{}{}", piece, look);
            EXPECT_EQ(ModelData::Load(path)->levels.back().mesh->TriangleCount(), 12) << path;
        }
}

/// All that a model holds but its material, byte for byte.
std::string BytesOf(const ModelData& model) {
    std::string bytes;
    const auto add = [&](const auto& values) {
        // Values are appended as they lie in memory, so two models agree only if every number is
        // the same bit for bit.
        bytes.append(reinterpret_cast<const char*>(std::data(values)), std::size(values) * sizeof(*std::data(values)));
    };
    const auto addMesh = [&](const std::shared_ptr<const Mesh>& mesh) {
        // The word tells a missing mesh from an empty one, which would otherwise both add nothing.
        bytes += mesh ? "mesh" : "none";
        if (mesh) add(mesh->Vertices()), add(mesh->Indices());
    };
    for (const ModelData::Level& level : model.levels) {
        addMesh(level.mesh);
        addMesh(level.rigged);
        // Single values are wrapped in an array because add takes something with data and a size.
        add(std::array{level.fromDistance});
    }
    for (const ModelData::Bone& bone : model.bones) {
        bytes += bone.name;
        add(std::array{bone.parent});
        add(std::array{bone.pose});
    }
    addMesh(model.solid);
    return bytes;
}

/// Waits until the workers have built this many of the foreseen models.
void AwaitForeseen(size_t count) {
    // The deadline makes a worker that never finishes a failed test instead of one that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ModelData::Foreseen() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A failure here leaves only this function, and the calling test goes on.
    ASSERT_EQ(ModelData::Foreseen(), count);
}

TEST(ModelData, WhatWasForeseenIsWhatTheLoadBuilds) {
    std::vector<ModelData::Order> orders;
    for (const std::string& path : Resources::List("Models")) orders.push_back({path});
    const Recoloring copper = Parse<Recoloring>(Json::Parse(R"({"iron": "copper", "gold": "verdigris"})", "test"));
    // These two orders differ from the plain ones of the same path, by recolouring and by seed,
    // and must be kept apart from them.
    orders.push_back({"Models/Chests/Strongbox", 0, copper});
    orders.push_back({"Models/Nature/Boulders", 7});
    ASSERT_GT(orders.size(), 50u);

    std::vector<std::string> inPlace;
    std::vector<MaterialPtr> materials;
    // The first round builds every model on the spot, as the measure for the second.
    for (const auto& [path, seed, recolor] : orders) {
        const auto model = ModelData::Load(path, seed, recolor);
        inPlace.push_back(BytesOf(*model));
        materials.push_back(model->material);
    }
    // What the first round loaded must be forgotten, or the second would get the shared models and
    // not those of the workers.
    ResetGlobals();
    ModelData::Foresee(orders);
    AwaitForeseen(orders.size());
    for (size_t i = 0; i < orders.size(); ++i) {
        const auto model = ModelData::Load(orders[i].path, orders[i].seed, orders[i].recolor);
        EXPECT_TRUE(BytesOf(*model) == inPlace[i]) << orders[i].path;
        // The bytes leave the material out, so it is compared here by its name.
        EXPECT_EQ(model->material->Name(), materials[i]->Name()) << orders[i].path;
        // Taken once, and then shared as any other.
        EXPECT_EQ(ModelData::Load(orders[i].path, orders[i].seed, orders[i].recolor), model);
    }
    // Each load took its model away from the foreseen ones, so none may be left.
    EXPECT_EQ(ModelData::Foreseen(), 0u);
}

TEST(ModelData, ForeseenModelsFailAsTheyWouldHave) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"box": 1, "sides": 5})", "Models/Test.json:1: sides: unknown field"},
        {R"({"parts": []})", "Models/Test.json: the recipe makes nothing"}};
    // The two failures differ in what can be waited for: with the unknown field only the boulders
    // are counted, while the recipe that makes nothing is counted beside them.
    for (const auto& [recipe, problem] : cases) {
        ResetGlobals();
        Resources::Provide("Models/Test", recipe);
        const std::vector<ModelData::Order> orders{{"Models/Test"}, {"Models/Nature/Boulders"}};
        ModelData::Foresee(orders);
        // Each as the workers left it, failed or built.
        AwaitForeseen(recipe == cases[0].first ? 1 : 2);
        // The error appears when the model is loaded, with the same text as if nothing had been
        // foreseen.
        EXPECT_THAT(ErrorOf([] { ModelData::Load("Models/Test"); }), HasSubstr(problem)) << recipe;
        EXPECT_NE(ModelData::Load("Models/Nature/Boulders"), nullptr);
    }
}

TEST(ModelData, WhatIsBuiltOrGivenUpIsNotForeseen) {
    const std::vector<ModelData::Order> orders{{"Models/Nature/Boulders"}, {"Models/Nature/Boulders", 2}};
    // Holding the model keeps it loaded, so the order for seed 0 has nothing left to build.
    const auto built = ModelData::Load("Models/Nature/Boulders");
    ModelData::Foresee(orders);
    // Asking twice must not queue the model twice: one is awaited, the one with seed 2.
    ModelData::Foresee(orders);
    AwaitForeseen(1);
    EXPECT_EQ(ModelData::Load("Models/Nature/Boulders"), built);
    // Loading the shared model takes nothing from the foreseen ones, so the other still waits.
    EXPECT_EQ(ModelData::Foreseen(), 1u);

    ModelData::ForgetForeseen();
    EXPECT_EQ(ModelData::Foreseen(), 0u);
    // After being given up, the model is simply built by the load itself.
    EXPECT_FALSE(ModelData::Load("Models/Nature/Boulders", 2)->levels.empty());
}

TEST(ModelData, WhatWasGivenUpWhileBeingBuiltIsNotTaken) {
    std::vector<ModelData::Order> orders;
    for (const std::string& path : Resources::List("Models")) orders.push_back({path});
    // Given up while the workers are at the first of them, and foreseen again in part: what they go on to finish is
    // not offered, and the loads go on meanwhile.
    ModelData::Foresee(orders);
    ModelData::ForgetForeseen();
    // Only the first path is wanted now. Results of the earlier, larger request must not be
    // counted, so exactly one is awaited.
    ModelData::Foresee(std::span(orders).first(1));
    AwaitForeseen(1);
    // The first load takes the foreseen model and the rest are built on the spot.
    for (const ModelData::Order& order : orders)
        EXPECT_FALSE(ModelData::Load(order.path)->levels.empty()) << order.path;
    EXPECT_EQ(ModelData::Foreseen(), 0u);
}

TEST(Model, BonesBecomeNodesThatCarryTheirParts) {
    RegisterEngineComponents();
    Resources::Provide("Models/Test", R"({"parts": [{"bone": "Chest", "at": [0, 2, 0], "turn": [0, 90, 0], "parts": [
        {"bone": "HandR", "at": [1, 0, 0], "turn": [0, 0, 30], "mirror": "x", "tube": [[0, 0, 0, 0.1], [1, 0, 0]]}]}]})");
    // The child is named like a bone, so its axe has to end up in the bone's node instead of in a
    // second HandR.
    Resources::Provide("Test",
                       R"({"model": "Models/Test", "children": [{"name": "HandR", "children": [{"name": "Axe"}]}]})");
    const auto data = ModelData::Load("Models/Test");
    Node& original = Instantiate("Test");
    // The clone is checked like the original, as its bones have to be its own nodes and not those
    // of the first.
    for (const Node* node : {&original, &original.Clone()}) {
        ASSERT_EQ(node->ChildCount(), 1);
        // The chest is at height 2 and turned by 90, so the hand's offset (1, 0, 0) becomes (0, 0,
        // -1).
        EXPECT_TRUE(Near(node->Find("Chest/HandR/Axe")->Position(), {0, 2, -1}));
        // The mirrored part gets the name HandL, the offset to the other side and the opposite
        // roll, 360 - 30 = 330.
        EXPECT_TRUE(Near(node->Find("Chest/HandL")->Position(), {0, 2, 1}));
        EXPECT_TRUE(Near(node->Find("Chest/HandL")->LocalAngles(), {0, 0, 330}, 0.01f));

        const Model& model = node->Require<Model>();
        // The vertices are stored relative to their bones. Carried to the world by the bones at
        // rest they must land where the data's mesh has them, in the same order.
        for (size_t i = 0; const Vertex& vertex : model.GetMesh()->Vertices())
            ASSERT_TRUE(Near(model.Bones()[vertex.bone]->ToWorld(vertex.position),
                             data->levels[0].mesh->Vertices()[i++].position));
    }
}

TEST(Model, AnAnimatorAboveItFindsItsBones) {
    // Both keys hold the same angle, so the head is at 40 whatever moment of the clip is shown.
    Resources::Provide("Animation/Test", R"({"layers": {"Base": {"states": {"Graze": {"clip": "graze"}}}},
        "clips": {"graze": {"length": 1, "bones": {"Head": {"rotation": [[40, 0, 0], [40, 0, 0]]}}}}})");
    Resources::Provide("Test", R"({"components": {"Animator": {"controller": "Animation/Test"}},
        "children": [{"model": "Models/Creatures/Boar"}]})");
    Driver game(RegisterEngineComponents);
    const Node& boar = Instantiate("Test");
    game.Frames(2);
    EXPECT_TRUE(Near(boar.FindDescendant("Head")->LocalAngles(), {40, 0, 0}, 0.01f));
    // The clip does not name this leg, so it has to keep the place that the model gives it.
    EXPECT_TRUE(Near(boar.FindDescendant("LegBackL")->Position(), {-0.18f, 0.52f, -0.36f}));
}

TEST(Model, OnlyItsSolidPartsAreHit) {
    RegisterEngineComponents();
    Resources::Provide("Models/Test", R"({"parts": [{"box": 2, "solid": true}, {"box": 2, "at": [0, 3, 0]}]})");
    Resources::Provide("Test", R"({"model": "Models/Test", "solid": true})");
    Instantiate("Test");
    // The ray falls through the upper box, which spans 2 to 4 and is not solid, and meets the
    // lower one at its top, 1. A hit at 4 would mean that the whole model had become solid.
    const auto hit = Physics::Raycast({{0.2f, 10, 0.1f}, -Axis::Up}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1, 1e-3);
}

} // namespace
} // namespace mt::test
