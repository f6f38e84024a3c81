/*
 * Checks collision reports, billboards, the choice of meshes for batching and the picture cache on
 * disk. The first three build their nodes in code and step frames by hand, for the components act
 * as frames pass. The last makes a round trip through files in a temporary folder.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Scenery.h"
#include "engine/platform/Files.h"
#include "services/utility/FilesIOExtensions.h"
#include "support/Test.h"
#include "world/utility/Billboard.h"
#include "world/utility/CollisionDetector.h"
#include "world/utility/RealTimeStaticBatching.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

TEST(CollisionDetector, TellsTriggersFromCollisionsOnOneNode) {
    Node& raft = AddBox({0, 1, 6}, Vec3(2)).Owner();
    raft.Add<BoxCollider>([](BoxCollider& zone) {
        // The offset puts the trigger zone at z = 2, in front of the solid box at z = 6, so the
        // player meets one after the other.
        zone.SetCenter({0, 0, -4});
        zone.SetTrigger(true);
    });
    CollisionDetector& detector = raft.Add<CollisionDetector>();
    CharacterController& player = Node::Create("Player").Add<CharacterController>();
    std::vector<std::string> log;
    const auto logAs = [&](const std::string& phase) {
        return [&, phase](CollisionDetector::CollisionType type, Collider& other) {
            log.push_back(phase + NameOf(type));
            EXPECT_EQ(&other, &player);
        };
    };
    detector.OnPhysicsEnter.Add(&raft, logAs("+"));
    detector.OnPhysicsStay.Add(&raft, logAs("="));
    detector.OnPhysicsExit.Add(&raft, logAs("-"));
    // Into the zone at z = 2, a frame of standing still, on through to the box, and one step back
    // from it. Each stride gets its own frame, so entering, staying and leaving are told apart.
    for (const float stride : {2, 0, 5, -1}) {
        player.Move({0, 0, stride});
        Frame::Step(0.02f);
    }
    EXPECT_THAT(log, ElementsAre("+Trigger", "=Trigger", "-Trigger", "+Collision", "-Collision"));
}

TEST(Billboard, TurnsAsTheCameraDoesOnceThereIsOne) {
    Node& parent = Node::Create("Parent");
    parent.SetAngles({0, 70, 0});
    Node& sign = Node::Create("Sign", parent).Add<Billboard>().Owner();
    // A frame with no camera at all must pass without harm before one is added.
    Frame::Step(0.02f);
    Node::Create("Camera").Add<Camera>().Owner().SetAngles({20, 130, 10});
    Frame::Step(0.02f);
    // The parent's turn of 70 degrees must not show in the result.
    EXPECT_TRUE(Near(sign.Angles(), {20, 130, 10}, 0.01f));
}

TEST(RealTimeStaticBatching, TakesLargeUnriggedMeshesActiveOrNot) {
    Node& root = Node::Create("Root");
    const auto add = [&](size_t vertices) -> MeshRenderer& {
        MeshRenderer& renderer = Node::Create("Part", root).Add<MeshRenderer>();
        // Zero stands for a renderer that has no mesh.
        if (vertices > 0)
            renderer.SetMesh(std::make_shared<Mesh>(std::vector<Vertex>(vertices), std::vector{0u, 1u, 2u}));
        return renderer;
    };
    add(0);
    add(299);
    // Big enough, but its bones rule it out. With 299 left out and 300 taken, the limit is pinned
    // to 300 vertices.
    add(300).SetBones({root});
    MeshRenderer &shown = add(300), &hidden = add(900);
    hidden.Owner().SetActive(false);
    EXPECT_THAT(root.Add<RealTimeStaticBatching>().Candidates(), ElementsAre(&shown, &hidden));
    Frame::Step(0.02f);
}

TEST(FilesIOExtensions, APictureCachedUnderItsAddressComesBack) {
    using namespace FilesIOExtensions;
    const auto folder = TemporaryFolder() / "Promo/banners";
    // Listing comes before the folder is created and must give an empty list, not an error.
    EXPECT_THAT(GetCachedFilesNames(folder, "*.png"), ElementsAre());
    // A folder whose name fits the pattern, which the listing has to pass over.
    CreateDirectoryIfNotExists(folder / "nested.png");

    // Punctuation goes, dots and slashes included, so the name cannot lead out of the folder. The
    // extension's dot goes as well, which is why ".png" is added below.
    const std::string name = ClearNameImg("http://me@host/../a,b;'c'.jpg");
    WriteTexture2DToPng(folder / (name + ".png"), Texture(Bitmap({3, 2}, {10, 20, 30, 255})));
    Files::Replace(folder / "notes.txt", AsBytes("no picture"));
    EXPECT_THAT(GetCachedFilesNames(folder, "*.png"), ElementsAre("httpmehostabcjpg"));

    // The last pixel of a picture 3 wide and 2 high.
    EXPECT_EQ(ReadTexture2D(folder / (name + ".png"))->GetBitmap().At(2, 1), (Pixel{10, 20, 30, 255}));
    EXPECT_THROW(ReadTexture2D(folder / "notes.txt"), Error);
    EXPECT_THROW(ReadTexture2D(folder / "missing.png"), FileError);
}

} // namespace
} // namespace mt::test
