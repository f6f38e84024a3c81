/*
 * Checks what is chosen to be drawn, and in how many calls, without drawing it. The queue tests
 * place boxes before a camera, gather a fresh DrawQueue and compare the copies in each batch of a
 * pass. The DistantMerge tests count opaque triangles as well; there Row builds the scene, and
 * Frame::Step has to run before changed squares are merged again. A camera has to be there before
 * Drawn or OpaqueTriangles is called, as both ask Camera::Main for the view.
 */
#include <fmt/ranges.h>

#include "Props.h"
#include "engine/platform/Screen.h"
#include "engine/render/DistantMerge.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Graphics.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using Counts = std::vector<int>;

/// The number of copies in each draw call of a pass.
Counts Drawn(Pass pass = Pass::Opaque) {
    DrawQueue queue;
    queue.Gather(Camera::Main()->GetView(Screen::Size()));
    Counts counts;
    for (const Batch& batch : queue.Batches(pass)) counts.push_back(batch.instanceCount);
    // Sorted, so that a test states which calls there are and not the order they come in; {1, 4}
    // is one call of a single copy and one of four.
    std::ranges::sort(counts);
    return counts;
}

/// The triangles of all that is drawn opaque.
int OpaqueTriangles() {
    DrawQueue queue;
    queue.Gather(Camera::Main()->GetView(Screen::Size()));
    int triangles = 0;
    for (const Batch& batch : queue.Batches(Pass::Opaque))
        triangles += (*batch.mesh)->TriangleCount() * batch.instanceCount;
    return triangles;
}

TEST(Camera, ConvertsBetweenWorldAndScreenAsItProjects) {
    // Turned by 90 degrees the camera looks along +x: a point 10 ahead lands in the middle of the
    // screen with its distance as z, and one behind gets a negative z.
    Camera& camera = PutCamera({1, 2, 3}, {0, 90, 0});
    EXPECT_TRUE(Near(camera.WorldToScreen({11, 2, 3}), {640, 360, 10}, 0.01f));
    EXPECT_LT(camera.WorldToScreen({-5, 2, 3}).z, 0);
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        // Looking along +x, right is towards -z, so a point 2 higher and 2 less in z lies up and
        // to the right.
        const Vec3 upAndRight{11, 4, 1}, pixel = camera.WorldToScreen(upAndRight);
        EXPECT_TRUE(pixel.x > 640 && pixel.y > 360);
        EXPECT_TRUE(Near(camera.ScreenToWorld(pixel), upAndRight));
        const Ray ray = camera.ScreenRay(pixel);
        EXPECT_TRUE(Near(ray.At(glm::distance(ray.origin, upAndRight)), upAndRight));
        // The same point by way of the matrices: dividing by w gives -1 to 1, and halving and
        // shifting makes that 0 to 1. The depth of 10 is put in by hand.
        const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(upAndRight, 1);
        EXPECT_TRUE(Near({Vec2(clip) / clip.w * 0.5f + 0.5f, 10}, camera.WorldToViewport(upAndRight)));
    }
}

TEST(Camera, TheMainOneIsTaggedAndLive) {
    EXPECT_FALSE(Camera::Main());
    Camera &first = PutCamera(), &tagged = PutCamera();
    tagged.Owner().SetTag("MainCamera");
    EXPECT_TRUE(Camera::Main() == &tagged);
    tagged.SetEnabled(false);
    EXPECT_TRUE(Camera::Main() == &first);
}

TEST(DrawQueue, EqualMaterialsShareACallUntilOneDiffers) {
    PutCamera();
    const MeshPtr box = BoxMesh();
    std::vector<MaterialPtr> own;
    // Each box gets a material of its own, so the single call of five rests on equal values and
    // not on a shared object.
    for (float x = -2; x <= 2; ++x) own.push_back(Put(box, {x, 0, 10}).OwnMaterial());
    EXPECT_EQ(Drawn(), Counts{5});
    // This outline colour moves the box from the opaque pass to the outlined one; setting it back
    // to black lets it join the others again.
    own[0]->SetColor("_outlineColor", {0.3f, 1, 0.4f, 0});
    EXPECT_EQ(Drawn(), Counts{4});
    EXPECT_EQ(Drawn(Pass::Outlined), Counts{1});
    own[0]->SetColor("_outlineColor", Color::Black);
    EXPECT_EQ(Drawn(), Counts{5});
}

TEST(DrawQueue, EachCallDrawsItsCopiesNearestFirstAndWhatBlendsFarthestFirst) {
    PutCamera();
    const MeshPtr box = BoxMesh(), slab = BoxMesh({2, 0.2f, 2});
    const MaterialPtr ghost = Material::Load("Materials/Preview");
    ASSERT_NE(ghost->GetShader()->blend, Blend::Opaque);
    // Mixed up, so that neither the order of coming nor a single sort by distance gives the answer.
    for (const float z : {30, 12, 44, 20, 36, 16, 40, 24}) {
        // Each z gets one box and one slab on opposite sides, so both meshes come to eight copies
        // spread over the same depths.
        Put(z < 25 ? box : slab, {z / 10, 0, z});
        Put(z < 30 ? slab : box, {-z / 10, 0, z});
        Put(box, {0, 3, z}).SetMaterial(ghost);
    }
    DrawQueue queue;
    queue.Gather(Camera::Main()->GetView(Screen::Size()));
    // The third row's w holds the z of the copy's place, which is its depth for a camera at the
    // origin looking along +z.
    const auto depths = [&](const Batch& batch) {
        std::vector<float> z;
        for (int i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i)
            z.push_back(queue.Instances()[i].rows[2].w);
        return z;
    };
    const auto opaque = queue.Batches(Pass::Opaque);
    ASSERT_EQ(opaque.size(), 2u) << "one call for each mesh";
    for (const Batch& batch : opaque) {
        EXPECT_EQ(batch.instanceCount, 8);
        EXPECT_TRUE(std::ranges::is_sorted(depths(batch))) << fmt::format("{}", fmt::join(depths(batch), " "));
    }
    const auto blended = queue.Batches(Pass::Blended);
    std::vector<float> far;
    for (const Batch& batch : blended) std::ranges::copy(depths(batch), std::back_inserter(far));
    EXPECT_EQ(far, (std::vector<float>{44, 40, 36, 30, 24, 20, 16, 12}));
}

TEST(DrawQueue, LeavesOutWhatCannotShowButKeepsItsShadow) {
    Camera& camera = PutCamera();
    // The light stands above and behind the camera, so the box at {0, 4, -3} throws its shadow
    // forward into view though it is itself out of sight.
    Graphics::SetGlobal("_lightMain", Vec3(0, 1, -1));
    const MeshPtr box = BoxMesh();
    MeshRenderer& moved = Put(box, {0, 0, 10});
    Put(box, {0, 4, -3});
    Put(box, {0, 0, 900});
    Put(box, {0, 0, 30}).drawDistance = 20;
    Put(box, {0, 0, 10}).SetEnabled(false);
    Put(box, {0, 0, 10}).Owner().SetLayer({3});
    camera.layers.bits = ~(1u << 3);
    EXPECT_EQ(Drawn(), Counts{1});
    EXPECT_EQ(Drawn(Pass::Shadow), Counts{2});

    Graphics::SetQuality(1);
    EXPECT_EQ(Drawn(Pass::Shadow), Counts{});
    moved.Owner().SetPosition({40, 0, 10});
    EXPECT_EQ(Drawn(), Counts{});
}

TEST(DrawQueue, FollowsWhatMovesChangesParentComesBackOrGoes) {
    PutCamera();
    const MeshPtr box = BoxMesh();
    // Squares apart, so that each move takes one from a square in sight to one out of it, or back.
    const Vec3 seen{0, 0, 10}, behind{0, 0, -60};
    Node& away = Node::Create("Away");
    away.SetPosition(behind);
    std::vector<Ref<MeshRenderer>> crowd;
    for (int i = 0; i < 4; ++i) crowd.emplace_back(&Put(box, seen + Vec3(i, 0, 0)));
    MeshRenderer& child = Put(box, {}, away);
    EXPECT_EQ(Drawn(), Counts{4});

    // Unread between moves, and through a parent.
    crowd[3]->Owner().SetPosition(behind);
    // Out of sight and back with no draw between: the queue must go by where the box ends up, not
    // by the moves.
    crowd[3]->Owner().SetPosition(seen + Vec3(0, 1, 0));
    away.SetPosition(seen + Vec3(0, 2, 0));
    EXPECT_EQ(Drawn(), Counts{5});
    Node& back = Node::Create("Back");
    back.SetPosition(behind);
    // The child keeps its local position when it changes parent, so it goes to where the new one
    // stands, behind the camera.
    child.Owner().SetParent(back);
    EXPECT_EQ(Drawn(), Counts{4});
    child.Owner().SetParent(away);
    EXPECT_EQ(Drawn(), Counts{5});

    // The first goes, and the one that takes its place among the others then leaves.
    crowd[0]->Owner().Destroy();
    EXPECT_EQ(Drawn(), Counts{4});
    crowd[3]->Owner().SetPosition(behind);
    EXPECT_EQ(Drawn(), Counts{3});
    crowd[1]->SetEnabled(false);
    crowd[1]->Owner().SetPosition(behind);
    EXPECT_EQ(Drawn(), Counts{2});
    crowd[1]->Owner().SetPosition(seen);
    crowd[1]->SetEnabled(true);
    // A mesh of its own splits this box from the two others in view, hence 1 and 2, and a later
    // frame must not undo that.
    crowd[1]->SetMesh(BoxMesh(Vec3(2)));
    EXPECT_EQ(Drawn(), (Counts{1, 2}));
    Frame::Step(0.02f);
    EXPECT_EQ(Drawn(), (Counts{1, 2}));
}

TEST(DrawQueue, DetailFollowsDistanceQualityAndLens) {
    Camera& camera = PutCamera();
    MeshRenderer& grove = Put(BoxMesh(), {});
    grove.SetDetailLevels({{BoxMesh(), 25}});
    std::vector<Mat4> places;
    // The copy at -10 is behind the camera. The second mesh takes over from 25, which gives 3 near
    // and 2 far; the higher quality moves the change to somewhere between 30 and 40, and the
    // narrow lens moves it past 40.
    for (const float z : {-10, 5, 10, 20, 30, 40}) places.push_back(glm::translate(Mat4(1), {0, 0, z}));
    grove.SetInstances(places);
    EXPECT_EQ(Drawn(), (Counts{2, 3}));
    Graphics::SetQuality(5);
    EXPECT_EQ(Drawn(), (Counts{1, 4}));
    camera.fieldOfView = 14;
    EXPECT_EQ(Drawn(), Counts{5});
}

TEST(DrawQueue, ContactShadeReachesLessFarAtTheLowestQuality) {
    PutCamera();
    // Two meshes, yet one call of two copies: the contact pass does not split by mesh as the
    // opaque one does.
    for (const float z : {10, 60}) Put(BoxMesh(), {0, 0, z});
    EXPECT_EQ(Drawn(Pass::Contact), (Counts{2}));
    Graphics::SetQuality(0);
    EXPECT_EQ(Drawn(Pass::Contact), (Counts{1}));
}

TEST(LodGroup, ShowsOneLevelByApparentSize) {
    PutCamera();
    Node& root = Node::Create("Tree");
    const MeshPtr box = BoxMesh();
    // Levels run from large to small on screen: two boxes down to 0.2, one down to 0.05, and below
    // that nothing. Sharing one mesh makes the two a single call.
    root.Add<LodGroup>().SetLevels({{0.2f, {Put(box, {}, root), Put(box, {}, root)}}, {0.05f, {Put(box, {}, root)}}});
    for (const auto& [z, expected] : {std::pair{5, Counts{2}}, {15, Counts{1}}, {50, Counts{}}}) {
        root.SetPosition({0, 0, z});
        EXPECT_EQ(Drawn(), expected) << z;
    }
}

TEST(MeshRenderer, MergedMeshesComeApartWhenOneGoes) {
    PutCamera();
    Node& root = Node::Create("Camp");
    root.SetPosition({1, 0, 10});
    for (float x = 0; x < 3; ++x) Put(BoxMesh(), {x, 0, 0}, root);
    MeshRenderer::MergeStatic(root, root.GetAllInChildren<MeshRenderer>());
    EXPECT_EQ(Drawn(), Counts{1});
    EXPECT_TRUE(Near(root.Child(3).Require<MeshRenderer>().WorldBounds().Center(), {2, 0, 10}));
    root.Child(1).Destroy();
    // The two that remain are drawn by themselves again, in two calls because each has its own
    // mesh.
    EXPECT_EQ(Drawn(), (Counts{1, 1}));
}

TEST(MeshRenderer, ACloneKeepsItsMeshAndMovesByItsOwnBones) {
    MeshRenderer& rig = Put(BoxMesh(), {});
    rig.SetBones({Node::Create("Hips", rig.Owner())});
    Node& clone = rig.Owner().Clone();
    // The clone's bone is the copied child. Had the clone kept pointing to the original's Hips,
    // this move would leave its bounds where they were.
    clone.Child(0).SetPosition({7, 0, 0});
    EXPECT_TRUE(Near(clone.Require<MeshRenderer>().WorldBounds().Center(), {7, 0, 0}));
    EXPECT_TRUE(Near(rig.WorldBounds().Center(), {0, 0, 0}));
}

/// Pieces side by side, far ahead, given to a merge: three in a row in one square and two in the next.
struct Row {
    // Has to be declared before merge, which is initialised from it.
    Node& site = Node::Create("Site");
    DistantMerge& merge = site.Add<DistantMerge>();
    std::vector<Ref<MeshRenderer>> pieces;

    Row() {
        for (const float x : {0.5f, 1.5f, 2.5f, 20.5f, 21.5f}) Place({x, 0, 100});
        MergeAll();
    }
    MeshRenderer& Place(Vec3 at) {
        MeshRenderer& piece = Put(BoxMesh(), at, site);
        piece.SetDetailLevels({{BoxMesh(), 20}});
        merge.Add(piece);
        pieces.emplace_back(&piece);
        return piece;
    }
    static void MergeAll() {
        // One frame for each of the two squares, enough when both have changed.
        for (int square = 0; square < 2; ++square) Frame::Step(0.02f);
    }
    /// The merged node of the square at that side.
    Ref<Node> Merged(bool right) const {
        // The squares are told apart at x 16. With no merged node on that side the result is an
        // empty Ref, which tests false.
        for (const Ref<MeshRenderer>& renderer : site.GetAllInChildren<MeshRenderer>())
            if (renderer->Owner().Name() == "Merged" && (renderer->WorldBounds().Center().x > 16) == right)
                return renderer->Owner();
        return {};
    }
};

TEST(DistantMerge, DrawsEachFarSquareAsItsOutlineAtLowQualitiesOnly) {
    Camera& camera = PutCamera();
    Graphics::SetQuality(3);
    const Row row;
    // A box has 12 triangles. Drawn apart the five make 60; as outlines each row becomes one long
    // box of 12.
    EXPECT_EQ(OpaqueTriangles(), 5 * 12);
    // Both squares at once, after the change.
    Graphics::SetQuality(0);
    Frame::Step(0.02f);
    EXPECT_EQ(Drawn(), (Counts{1, 1}));
    EXPECT_EQ(OpaqueTriangles(), 2 * 12);
    // Near, or at a quality that merges nothing, each piece is drawn by itself. Here the other square is out of sight.
    camera.Owner().SetPosition({2, 0, 95});
    // The three are 5 ahead of the camera, while the other two are more than 18 to the side.
    EXPECT_EQ(OpaqueTriangles(), 3 * 12);
    camera.Owner().SetPosition({});
    Graphics::SetQuality(3);
    EXPECT_EQ(OpaqueTriangles(), 5 * 12);
}

TEST(DistantMerge, AChangeShowsAtOnceAndOnlyItsSquareIsMergedAgain) {
    PutCamera();
    Graphics::SetQuality(0);
    Row row;
    const Ref<Node> right = row.Merged(true);
    ASSERT_TRUE(right);

    // The middle one goes: the other two of its square are drawn by themselves until their square is merged anew.
    row.pieces[1]->Owner().Destroy();
    // Two pieces by themselves and the 12 of the untouched square. After the frame the sum is the
    // same, as the gap keeps them two boxes, so it is Merged that tells the merge took place.
    EXPECT_EQ(OpaqueTriangles(), 2 * 12 + 12);
    Frame::Step(0.02f);
    EXPECT_EQ(OpaqueTriangles(), 2 * 12 + 12);
    EXPECT_TRUE(row.Merged(false));
    EXPECT_TRUE(right == row.Merged(true));

    // One comes in between them, and joins them into one box; one moves away to the other square.
    row.Place({1.5f, 0, 100});
    EXPECT_EQ(OpaqueTriangles(), 3 * 12 + 12);
    // Both squares change, the one left and the one entered, so both are merged again and the old
    // right node is gone.
    row.pieces[0]->Owner().SetPosition({22.5f, 0, 100});
    Row::MergeAll();
    EXPECT_EQ(OpaqueTriangles(), 12 + 12);
    EXPECT_FALSE(right);

    // One is switched off, and back on.
    row.pieces[2]->SetEnabled(false);
    EXPECT_EQ(OpaqueTriangles(), 12 + 12);
    row.pieces[2]->SetEnabled(true);
    EXPECT_EQ(OpaqueTriangles(), 2 * 12 + 12);
    Frame::Step(0.02f);
    EXPECT_EQ(OpaqueTriangles(), 12 + 12);
}

TEST(DistantMerge, APieceInAnotherMaterialShowsInItAtOnceAndMergesApart) {
    PutCamera();
    Graphics::SetQuality(0);
    Row row;
    MeshRenderer& piece = *row.pieces[3];
    const MaterialPtr shared = piece.SharedMaterial(), red = shared->Copy();
    red->SetColor("_color", {1, 0, 0, 1});
    const auto drawnIn = [](const MaterialPtr& material) {
        DrawQueue queue;
        queue.Gather(Camera::Main()->GetView(Screen::Size()));
        return int(std::ranges::count(queue.Batches(Pass::Opaque), material.get(), &Batch::material));
    };

    piece.SetMaterial(red);
    EXPECT_EQ(OpaqueTriangles(), 12 + 2 * 12);
    EXPECT_EQ(drawnIn(red), 1);
    // Merged by material, the face between the two is still left out of each.
    Row::MergeAll();
    // Two boxes of 12, each without the 2 triangles of the side where they touch.
    EXPECT_EQ(OpaqueTriangles(), 12 + 2 * 10);
    EXPECT_EQ(drawnIn(red), 1);

    // As a built piece is given back the shared material once it has appeared.
    piece.SetMaterial(shared);
    Row::MergeAll();
    EXPECT_EQ(OpaqueTriangles(), 12 + 12);
    EXPECT_EQ(drawnIn(red), 0);
}

} // namespace
} // namespace mt::test
