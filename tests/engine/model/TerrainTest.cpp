/*
 * Opens a small scene with one island and checks that its height queries, ground cover, meshes,
 * colliders and scattered copies agree with each other. Open resets the globals and builds the
 * scene anew, so a test can call it repeatedly to compare runs; what is to be compared is copied
 * into vectors before the next call. Ground made by Groundwork::Prepare waits until TakePrepared
 * asks for the same shape, and the last tests hold that route to the same results as building
 * during Scene::Open. The rim test needs no scene and meshes a HeightField directly.
 */
#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/model/terrain/Groundwork.h"
#include "engine/model/terrain/Terrain.h"
#include "engine/model/terrain/TerrainMesher.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "support/Test.h"

namespace mt::test {
namespace {

// Positions here are relative to the terrain, so in the scene the hill's middle is at x 80, z 20,
// and the path runs along x 100 from z -30 to 0.
constexpr std::string_view Islet = R"({
    "coast": [[-50, -50], [50, -50], [50, 50], [-50, 50]],
    "hills": [{"at": [-20, 20], "radius": 14, "height": 12, "flat": 0.6, "rugged": 0}],
    "paths": [{"at": [[0, -30], [0, 0]], "width": 4}],
    "colors": {"seabed": "sand", "sand": "sand", "grass": "grass", "rock": "rock", "path": "earth"}})";

constexpr std::string_view Tufts = R"({"rules": {"Tufts": {"models": ["Models/Nature/Grass"], "spacing": 3},
    "Rocks": {"models": ["Models/Nature/Boulders"], "spacing": 9, "solid": true}}})";

/// The terrain's origin lies at (100, 10, 0). Its ground may be made ahead, as a scene's can while the game waits.
Terrain& Open(std::string_view scatter = R"({"rules": {}})", bool ahead = false) {
    ResetGlobals();
    RegisterEngineComponents();
    // The scene must be provided before Prepare or Scene::Open looks it up by name. The post
    // stands over the middle of the hill, and its y of 0 is to be replaced by the ground's height
    // plus 1.
    Resources::Provide("Scenes/Test", fmt::format(R"({{"children": [
        {{"name": "Post", "tag": "Post", "position": [80, 0, 20], "onGround": 1}},
        {{"position": [100, 10, 0], "components": {{"Terrain": {}, "Scatter": {}}}}}]}})",
                                                  Islet, scatter));
    if (ahead) Groundwork::Prepare("Test");
    Scene::Open("Test");
    return *Scene::Find<Terrain>();
}

TEST(Terrain, TheHeightQueryAgreesWithTheCollider) {
    const Terrain& terrain = Open();
    Random random(1);
    for (int i = 0; i < 500; ++i) {
        // The range of 90 goes well past the coast at 50, so the seabed is compared too. The rays
        // reach from y 50 down to -50.
        const Vec3 above{100 + random.Range(-90.0f, 90.0f), 50, random.Range(-90.0f, 90.0f)};
        const auto hit = Physics::Raycast({above, -Axis::Up}, 100);
        ASSERT_TRUE(hit);
        ASSERT_NEAR(terrain.HeightAt(above), hit->point.y, 0.01);
    }
    // Far outside, at coordinates too large for an int, the query must still give the level of the
    // open seabed, 6 below the terrain's origin.
    EXPECT_EQ(terrain.HeightAt({1e12f, 0, -1e12f}), 4);
    EXPECT_NEAR(Scene::FindTagged("Post")->Position().y, terrain.HeightAt({80, 0, 20}) + 1, 1e-4);
}

TEST(Terrain, TheGroundFollowsTheShape) {
    const Terrain& terrain = Open();
    // A corner of the coast, where the ground is level with the terrain's origin at y 10.
    EXPECT_NEAR(terrain.HeightAt({150, 0, 50}), 10, 0.2);
    // The hill's height of 12 comes on top of the origin's 10.
    EXPECT_GT(terrain.HeightAt({80, 0, 20}), 22);
    // Less the origin, these are (60, 60) outside the coast, (46, 46) just inside it, (20, 0)
    // inland, (0, -10) on the path, and (-9, 20), which is 11 from the hill's middle and so on its
    // flank within the radius of 14.
    const std::pair<Vec3, GroundCover> cases[] = {{{160, 0, 60}, GroundCover::Seabed},
                                                  {{146, 0, 46}, GroundCover::Sand},
                                                  {{120, 0, 0}, GroundCover::Grass},
                                                  {{100, 0, -10}, GroundCover::Path},
                                                  {{91, 0, 20}, GroundCover::Rock}};
    for (const auto& [point, cover] : cases) EXPECT_EQ(NameOf(terrain.GroundAt(point).cover), NameOf(cover));
}

TEST(Terrain, CoarseChunksKeepEveryPostOfTheirRim) {
    const auto shape = Parse<TerrainShape>(Json::Parse(Islet, "Islet"));
    const HeightField field(shape);
    const IVec2 corner(HeightField::ChunkCells);
    const Mesh fine = TerrainMesher(field, shape).Chunk(corner, 1),
               coarse = TerrainMesher(field, shape).Chunk(corner, 4);
    EXPECT_LT(coarse.TriangleCount(), fine.TriangleCount() / 4);
    // Walks two adjoining sides of the chunk. The positions must match exactly: a neighbour meshed
    // more finely uses the same posts, and a missing one would open a crack between the two.
    for (int i = 0; i <= HeightField::ChunkCells; ++i)
        for (const IVec2& post : {IVec2(i, 0), IVec2(HeightField::ChunkCells, i)})
            EXPECT_GT(std::ranges::count(coarse.Vertices(), field.At(corner + post).position, &Vertex::position), 0);
}

TEST(Scatter, KeepsToItsRulesAndAKeepOutMovesNothingElse) {
    // Opens the scene anew with the given keep-out circles, checks each tuft against the ground
    // below it and returns the places in the order of the copies.
    const auto strew = [](std::string_view keepOut) {
        const Terrain& terrain = Open(fmt::format(R"({{"keepOut": [{}], "rules": {{"Tufts":
            {{"models": ["Models/Nature/Grass"], "spacing": 3, "height": [0, 6]}}}}}})",
                                                  keepOut));
        std::vector<Vec3> places;
        for (const Mat4& matrix : terrain.Owner().Find("Tufts")->Require<MeshRenderer>().WorldMatrices()) {
            const GroundPoint ground = terrain.GroundAt(places.emplace_back(matrix[3]));
            EXPECT_TRUE(Near(places.back(), ground.position));
            EXPECT_EQ(ground.cover, GroundCover::Grass);
            // The rule allows heights from 0 to 6 above the terrain's origin at 10, hence 16.
            EXPECT_LE(ground.position.y, 16);
        }
        return places;
    };
    std::vector<Vec3> places = strew("");
    // Does by hand what the keep-out should do: the circle [20, -5, 10] lies around (120, -5) in
    // the scene. More than 20 tufts must fall to it, or the comparison below would prove little.
    EXPECT_GT(std::erase_if(places, [](Vec3 place) { return glm::distance(Flat(place), {120, 0, -5}) < 10; }), 20u);
    // Equal in order as well, so a tuft left out must not shift the random choices made for the
    // others.
    EXPECT_TRUE(places == strew("[20, -5, 10]"));
}

TEST(Scatter, SolidCopiesOfAllRulesKeepApartAndComeOutTheSameEachTime) {
    constexpr std::string_view Crowded = R"({"rules": {
        "Rocks": {"models": ["Models/Nature/Boulders"], "spacing": 1, "solid": true},
        "Tufts": {"models": ["Models/Nature/Grass"], "spacing": 2},
        "Stones": {"models": ["Models/Nature/Boulders", "Models/Nature/Rock"], "spacing": 1.5, "solid": true}}})";
    const auto solid = [&] {
        const Terrain& terrain = Open(Crowded);
        std::vector<Vec2> places;
        // A rule with several models may have several renderers, so they are gathered from the
        // children.
        for (const char* rule : {"Rocks", "Stones"})
            for (const Ref<MeshRenderer>& renderer : terrain.Owner().Find(rule)->GetAllInChildren<MeshRenderer>())
                for (const Mat4& matrix : renderer->WorldMatrices()) places.emplace_back(matrix[3].x, matrix[3].z);
        return places;
    };
    const std::vector<Vec2> places = solid();
    ASSERT_GT(places.size(), 100u);
    // Pairs are compared across both rules. Solid copies must be 3 apart although the rules ask
    // for spacings of just 1 and 1.5.
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j) ASSERT_GE(glm::distance(places[i], places[j]), 3 - 1e-4f);
    EXPECT_EQ(places, solid());
}

TEST(Terrain, GroundMadeAheadIsTheGroundMadeInPlace) {
    struct Ground {
        std::vector<std::vector<Vec3>> meshes;
        std::vector<std::vector<Mat4>> copies;
        std::vector<float> heights;
        float post = 0;
    };
    // Collects what can be seen or touched of one opened scene: mesh vertices, placed copies, ray
    // heights and the post's height.
    const auto look = [](bool ahead) {
        const Terrain& terrain = Open(Tufts, ahead);
        Ground ground;
        for (const Ref<MeshRenderer>& renderer : terrain.Owner().GetAllInChildren<MeshRenderer>()) {
            auto& positions = ground.meshes.emplace_back();
            for (const Vertex& vertex : renderer->GetMesh()->Vertices()) positions.push_back(vertex.position);
            ground.copies.push_back(renderer->WorldMatrices());
        }
        // The rocks are solid, and the rays meet them as well as the ground.
        Random random(2);
        for (int i = 0; i < 200; ++i) {
            const auto hit = Physics::Raycast(
                {{100 + random.Range(-60.0f, 60.0f), 50, random.Range(-60.0f, 60.0f)}, -Axis::Up}, 100);
            // A miss is recorded as -1, so both runs must also miss in the same places.
            ground.heights.push_back(hit ? hit->point.y : -1);
        }
        ground.post = Scene::FindTagged("Post")->Position().y;
        // What was made ahead is taken once.
        EXPECT_EQ(Groundwork::TakePrepared(terrain.Shape()), nullptr);
        return ground;
    };
    // Initialized from left to right, so the scene built in place comes first, before anything has
    // been prepared.
    const Ground inPlace = look(false), ahead = look(true);
    EXPECT_GT(inPlace.meshes.size(), 4u);
    // Compared inside EXPECT_TRUE, which keeps a failure from printing whole meshes.
    EXPECT_TRUE(inPlace.meshes == ahead.meshes);
    EXPECT_TRUE(inPlace.copies == ahead.copies);
    EXPECT_EQ(inPlace.heights, ahead.heights);
    EXPECT_EQ(inPlace.post, ahead.post);
}

TEST(Terrain, GroundIsMadeAheadOnlyForTheShapeThatWasRead) {
    // Opened before Prepare, so that opening the scene does not take the prepared ground itself.
    Open(Tufts);
    Groundwork::Prepare("Test");
    TerrainShape other = Scene::Find<Terrain>()->Shape();
    other.seed += 1;
    // A request for another shape gets nothing and leaves the prepared work in place for the
    // matching one below.
    EXPECT_EQ(Groundwork::TakePrepared(other), nullptr);

    const std::unique_ptr<Groundwork> work = Groundwork::TakePrepared(Scene::Find<Terrain>()->Shape());
    ASSERT_NE(work, nullptr);
    EXPECT_TRUE(work->IsFinished());
    EXPECT_TRUE(work->layout == Scene::Find<Scatter>()->GetLayout());
    EXPECT_EQ(Groundwork::TakePrepared(Scene::Find<Terrain>()->Shape()), nullptr);

    // What was given up is not given out.
    Groundwork::Prepare("Test");
    // An empty name prepares nothing and drops the work that was waiting.
    Groundwork::Prepare({});
    EXPECT_EQ(Groundwork::TakePrepared(Scene::Find<Terrain>()->Shape()), nullptr);
}

} // namespace
} // namespace mt::test
