/*
 * Draws small scenes off screen and judges the pixels, or counts the draw calls. The Drawing
 * fixture sets a screen of 320 by 180 and a camera at the origin looking along +z; a test adds
 * boxes, lines, sea or overlay shapes, then calls Picture, which renders the scene as it stands.
 * ColorAt and Seen read single points, and CountWhere counts pixels of a kind. Statistics tell of
 * a picture already drawn, so Picture or Seen has to come first. Colours are mostly compared with
 * some slack, as shading and rounding shift them.
 */
#include "Props.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sea.h"
#include "support/Shot.h"
#include "support/Test.h"

namespace mt::test {
namespace {

constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};

Vec3 ColorAt(const Bitmap& picture, Vec2 pixel) {
    // Screen y runs up from the bottom and bitmap rows down from the top: with 180 rows, y 0 is
    // row 179. The pixel has to lie inside the picture, as it is not clamped here.
    return picture.At(int(pixel.x), picture.Size().y - 1 - int(pixel.y)).ToColor().ToVec4();
}

/// The colour on the screen where this point of the world lies.
Vec3 Seen(Vec3 point) { return ColorAt(Picture(), Camera::Main()->WorldToScreen(point)); }

int CountWhere(const Bitmap& picture, bool (*test)(Pixel)) {
    return int(std::ranges::count_if(picture.Pixels(), test));
}
bool IsRed(Pixel pixel) { return pixel.r > 100 && pixel.g < 50; }
bool IsGreen(Pixel pixel) { return pixel.g > 100 && pixel.r < 50; }

class Drawing : public testing::Test, public Tracked {
protected:
    // The camera, though declared below, is already there: members are initialised before this
    // body runs. A flat backdrop keeps the sky out of the pixel counts.
    Drawing() {
        Screen::SetSize({320, 180});
        camera.backdrop = Backdrop::Color;
    }

    Camera& camera = PutCamera();
};

TEST_F(Drawing, EveryMaterialDrawsAtEveryQuality) {
    camera.backdrop = Backdrop::Sky;
    camera.keepsDepth = true;
    const MeshPtr box = BoxMesh();
    for (const std::string& path : Resources::List("Materials")) Put(box, {0, 0, 5}).SetMaterial(Material::Load(path));
    for (int quality = 0; quality <= Graphics::HighestQuality; ++quality) {
        Graphics::SetQuality(quality);
        Graphics::SetKeyword("_SNOW_ON", quality == 1);
        Picture();
        EXPECT_GT(OffscreenRenderer().Statistics().drawCalls, 10);
    }
}

TEST_F(Drawing, SeveralSamplesToAPixelSoftenTheEdgesAndKeepTheFaces) {
    // A tilt of 30 degrees makes the edges cross the pixel rows, so there are many partly covered
    // pixels to soften.
    Put(BoxMesh(Vec3(2), Red), {0, 0, 6}).Owner().SetLocalRotation(Euler(0, 0, 30));
    const Vec2 middle = camera.WorldToScreen({0, 0, 5});
    // Pixels that are neither face nor backdrop: with one sample there are hardly any, with
    // several a band along the edges.
    const auto between = [](Pixel pixel) { return pixel.r > 30 && pixel.r < 150 && pixel.g < 20; };
    Graphics::SetQuality(0);
    const Bitmap single = Picture();
    Graphics::SetQuality(5);
    const Bitmap several = Picture();
    EXPECT_LT(CountWhere(single, between), 5);
    EXPECT_GT(CountWhere(several, between), 100);
    EXPECT_TRUE(Near(ColorAt(several, middle), ColorAt(single, middle), 1.0f / 255));
}

TEST_F(Drawing, ABrokenShaderIsLoggedAndTheRestIsDrawn) {
    Resources::Provide("Shaders/Broken", "{}");
    Resources::Provide("Shaders/Broken", "nonsense", ".glsl");
    // The broken box stands in front of the red one, so a shape drawn in its place would cover
    // what is counted.
    Put(BoxMesh(), {0, 0, 3}).SetMaterial(std::make_shared<Material>("Broken"));
    Put(BoxMesh(Vec3(1), Red), {0, 0, 5});
    ExpectLoggedError("Shaders/Broken");
    EXPECT_GT(CountWhere(Picture(), IsRed), 500);
}

TEST_F(Drawing, ShadowsFallFromQualityTwoAndLeaveOpenGroundClean) {
    camera.Owner().SetPose({{0, 8, -8}, Euler(45, 0, 0)});
    Graphics::SetGlobal("_lightMain", Vec3(1, 1, 0));
    Put(BoxMesh({30, 1, 30}), {0, -0.5f, 0});
    // Light from {1, 1, 0} slants at 45 degrees, so a box 3 up at x 3 has its shadow round x 0,
    // the point the camera looks at.
    Put(BoxMesh(Vec3(2)), {3, 3, 0});
    Graphics::SetQuality(1);
    const float lit = Seen({0, 0, 0}).r;
    for (const int quality : {2, 5}) {
        Graphics::SetQuality(quality);
        const Bitmap picture = Picture();
        EXPECT_LT(ColorAt(picture, camera.WorldToScreen({0, 0, 0})).r, lit - 0.2f);
        // A row of ground that the shadow does not reach, sampled every 0.1: a slab that shadows
        // itself would show as dark spots here.
        for (float x = -5; x < 5; x += 0.1f)
            ASSERT_NEAR(ColorAt(picture, camera.WorldToScreen({x, 0, -3})).r, lit, 0.02f) << x;
    }
}

TEST_F(Drawing, TheGroundDarkensBesideThingsEvenWithoutShadows) {
    Graphics::SetQuality(0);
    camera.Owner().SetPose({{0, 8, -8}, Euler(45, 0, 0)});
    Put(BoxMesh({30, 1, 30}), {0, -0.5f, 0}).SetMaterial(Material::Load("Materials/Terrain"));
    // The crate hangs 1 above the ground, which lets the camera see the point right under it.
    Node& crate = Put(BoxMesh(Vec3(2)), {3, 2, 2}).Owner();
    const float open = Seen({-3, 0, 2}).r;
    EXPECT_LT(Seen({3, 0, 2}).r, open - 0.15f);
    crate.Destroy();
    EXPECT_NEAR(Seen({3, 0, 2}).r, open, 0.01f);
}

TEST_F(Drawing, TheOutlineSurroundsAndTheDissolveEatsAway) {
    const MaterialPtr material = Put(BoxMesh(Vec3(2), Red), {0, 0, 4}).OwnMaterial();
    const int whole = CountWhere(Picture(), IsRed);
    material->SetColor("_outlineColor", Green.WithAlpha(0));
    // The outline lies round the box and not over it: green appears while the red count stays
    // within a twentieth.
    EXPECT_GT(CountWhere(Picture(), IsGreen), 200);
    EXPECT_NEAR(CountWhere(Picture(), IsRed), whole, whole / 20.0);
    material->SetColor("_outlineColor", Color::Black);
    EXPECT_EQ(CountWhere(Picture(), IsGreen), 0);

    material->SetShader("Quorrel/vegetation_Dissolve");
    // This shader starts at 0.5, where the box is still whole; 0.25 takes part of it away and 0
    // leaves nothing, not even a faint red.
    EXPECT_NEAR(CountWhere(Picture(), IsRed), whole, whole / 50.0);
    material->SetFloat("_dissolve", 0.25f);
    EXPECT_THAT(CountWhere(Picture(), IsRed), testing::AllOf(testing::Gt(whole / 5), testing::Lt(whole * 4 / 5)));
    material->SetFloat("_dissolve", 0);
    EXPECT_EQ(CountWhere(Picture(), [](Pixel pixel) { return pixel.r > 0; }), 0);
}

TEST_F(Drawing, TheForegroundShowsThroughAWall) {
    // The wall's far side is at 0.55 and the green box begins at 0.85, so by depth alone it is
    // hidden. Foreground on the parent node reaches the box below it.
    Put(BoxMesh({9, 9, 0.1f}, Red), {0, 0, 0.5f});
    Node& arms = Node::Create("Arms");
    Put(BoxMesh(Vec3(0.3f), Green), {0, 0, 1}, arms);
    EXPECT_EQ(CountWhere(Picture(), IsGreen), 0);
    arms.Add<Foreground>();
    EXPECT_GT(CountWhere(Picture(), IsGreen), 1000);
}

TEST_F(Drawing, ARigIsOneCallThatFollowsItsBones) {
    auto mesh = std::make_shared<Mesh>(*BoxMesh(Vec3(1), Green));
    // Bone 1 is set before the red box is appended, so the green vertices follow head and the red
    // ones keep the default, body.
    for (Vertex& vertex : mesh->EditVertices()) vertex.bone = 1;
    mesh->Append(*BoxMesh(Vec3(1), Red));
    MeshRenderer& rig = Put(mesh, {0, 0, 6});
    Node &body = Node::Create("Body", rig.Owner()), &head = Node::Create("Head", body);
    rig.SetBones({body, head});
    head.SetLocalPosition({2, 1, 0});
    Graphics::SetQuality(0);
    EXPECT_GT(Seen({0, 0, 6}).r, 0.5f);
    EXPECT_GT(Seen({2, 1, 6}).g, 0.5f);
    EXPECT_EQ(OffscreenRenderer().Statistics().drawCalls, 2) << "itself, and the contact shade";
    head.SetActive(false);
    EXPECT_EQ(CountWhere(Picture(), IsGreen), 0);
}

TEST_F(Drawing, WindMovesOnlyWhatSwaysAndAMirrorKeepsItsFront) {
    MeshRenderer& box = Put(BoxMesh(Vec3(1), Red), {0, 0, 4});
    const auto changesOverTime = [] {
        const Bitmap before = Picture();
        for (int i = 0; i < 5; ++i) Frame::Step(0.1f);
        return !std::ranges::equal(before.Pixels(), Picture().Pixels());
    };
    EXPECT_FALSE(changesOverTime());
    const Vec3 front = Seen({0, 0, 4});
    // Scaling by -1 turns the winding of the faces round; if that were not made up for, the back
    // would be seen and the shade would differ.
    box.Owner().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Near(Seen({0, 0, 4}), front, 0.02f));
    box.SetMesh(BoxMesh(Vec3(1), Red, 0.3f));
    EXPECT_TRUE(changesOverTime());
}

TEST_F(Drawing, TheSeaShoalsAndFoamsRoundLandAndFollowsItsChanges) {
    camera.Owner().SetPose({{0, 30, 0}, Euler(90, 0, 0)});
    Node::Create("Sea").Add<Sea>();
    // The shelf's top is at -1 and lies under water, the rock's at 0.5 and rises out of it.
    MeshRenderer& shelf = Put(BoxMesh({20, 4, 20}, Color::Hex(0xF0DBA5)), {-12, -3, 0});
    MeshRenderer& rock = Put(BoxMesh(Vec3(6), Red), {12, -2.5f, 0});
    const auto isFoam = [](Pixel pixel) { return pixel.r > 200 && pixel.b > 200; };
    for (const int quality : {0, 5}) {
        Graphics::SetQuality(quality);
        // Off first in each round, as the round before left both on; the sea then takes the ground
        // for deep and gives the values to compare with.
        for (MeshRenderer* land : {&shelf, &rock}) land->SetShapesShore(false);
        const Vec3 deep = Seen({-12, 0, 0});
        EXPECT_GT(deep.b, deep.g + 0.15f);
        const int openFoam = CountWhere(Picture(), isFoam);
        for (MeshRenderer* land : {&shelf, &rock}) land->SetShapesShore(true);
        EXPECT_GT(Seen({-12, 0, 0}).g, deep.g + 0.25f);
        EXPECT_GT(CountWhere(Picture(), isFoam), openFoam + 100);
    }
    // A copy shapes the shore as its original did, though no code told it to.
    const Vec3 shallow = Seen({-12, 0, 0});
    shelf.Owner().Clone();
    shelf.Owner().SetActive(false);
    EXPECT_TRUE(Near(Seen({-12, 0, 0}), shallow, 0.02f));
}

TEST_F(Drawing, ALineScrollsItsTextureAndFades) {
    Bitmap stripes({64, 1}, Pixel::From(Red));
    stripes.Paste(Bitmap({32, 1}, Pixel::From(Green)), {32, 0});
    auto& line = Node::Create("Way").Add<LineRenderer>();
    // The middle point is given twice: a piece with no length has no direction and must not spoil
    // the line.
    line.points = {{-2, 0, 5}, {0, 0, 5}, {0, 0, 5}, {2, 0, 5}};
    line.width = 0.5f;
    line.OwnMaterial()->SetTexture("_texture", std::make_shared<Texture>(stripes, TextureOptions{.repeat = true}));
    EXPECT_TRUE(Near(Seen({-1, 0, 5}), {1, 0, 0}, 0.02f));
    // Half the texture's width takes red to green at whichever point is looked at, and repeat lets
    // it wrap. Half faded over the black backdrop, a green of 1 becomes 0.5.
    line.OwnMaterial()->SetTextureOffset({-0.5f, 0});
    line.OwnMaterial()->SetFloat("alphaFade", 0.5f);
    EXPECT_TRUE(Near(Seen({-1, 0, 5}), {0, 0.5f, 0}, 0.02f));
}

TEST_F(Drawing, TheOverlayClipsBlendsAndSeesTextureChanges) {
    const auto texture = std::make_shared<Texture>(Bitmap({2, 2}, Pixel::From(Red)));
    const MaterialPtr hole = Material::Load("Materials/Hole");
    // At scale 2 these come to 80 and 20 pixels: the hole lies round {240, 90}, so x 255 is inside
    // it and 265 is outside.
    hole->SetVector("_CenterPos", {40, 0, 0, 0});
    hole->SetFloat("_Radius", 10);
    Graphics::Overlay().Add(this, [&](DrawList& list) {
        list.AddBox({.texture = texture, .clip = ScreenBox{{0, 0}, {50, 100}}}, {{0, 0}, {100, 100}});
        list.AddBox({.material = hole, .scale = 2}, {{160, 0}, {320, 180}}, Blue.WithAlpha(0.5f));
    });
    // The first picture puts the texture to use as it was, so that the paste has to reach one
    // already drawn.
    Picture();
    texture->Paste(Bitmap({2, 1}, Pixel::From(Green)), {0, 0});
    const Bitmap picture = Picture();
    // Row 0 of the texture is the top, at high y: green at 90, red at 10. At x 70 the clip has cut
    // the box off.
    const std::pair<Vec2, Vec3> expected[] = {
        {{20, 90}, {0, 1, 0}}, {{20, 10}, {1, 0, 0}}, {{70, 10}, {}}, {{255, 90}, {}}, {{265, 90}, {0, 0, 0.5f}}};
    for (const auto& [pixel, color] : expected) EXPECT_TRUE(Near(ColorAt(picture, pixel), color, 0.02f)) << pixel.x;
}

TEST_F(Drawing, ATextureThatCanBeMadeAgainLetsGoOfItsPixelsOnceDrawnUntilTheyAreAskedForOrChanged) {
    int made = 0;
    const auto red = [&] { return ++made, Bitmap({2, 2}, Pixel::From(Red)); };
    const auto remade = std::make_shared<Texture>(red(), red);
    const auto kept = std::make_shared<Texture>(Bitmap({2, 2}, Pixel::From(Blue)));
    Graphics::Overlay().Add(this, [&](DrawList& list) {
        list.AddBox({.texture = remade}, {{0, 0}, {100, 100}});
        list.AddBox({.texture = kept}, {{100, 0}, {200, 100}});
    });
    EXPECT_TRUE(Near(ColorAt(Picture(), {50, 50}), Vec3(1, 0, 0), 0.02f));
    // Once drawn, the pixels that have a maker are dropped and those without one stay, as nothing
    // could bring them back.
    EXPECT_FALSE(remade->HoldsPixels());
    EXPECT_TRUE(kept->HoldsPixels());
    EXPECT_EQ(remade->Size(), IVec2(2, 2));
    EXPECT_EQ(remade->GetBitmap().At(1, 1), Pixel::From(Red));
    EXPECT_EQ(made, 2);

    // What was pasted cannot be made again: it stays, over the pixels that were.
    remade->Uploaded();
    // The paste covers only the top row, so the dropped pixels are made a third time to lie under
    // it.
    remade->Paste(Bitmap({2, 1}, Pixel::From(Green)), {0, 0});
    const Bitmap picture = Picture();
    EXPECT_TRUE(remade->HoldsPixels());
    EXPECT_TRUE(Near(ColorAt(picture, {50, 75}), Vec3(0, 1, 0), 0.02f));
    EXPECT_TRUE(Near(ColorAt(picture, {50, 25}), Vec3(1, 0, 0), 0.02f));
    EXPECT_TRUE(Near(ColorAt(picture, {150, 50}), Vec3(0, 0, 1), 0.02f));
    EXPECT_EQ(made, 3);
}

TEST_F(Drawing, ATextureKeptAsItsPastesShowsThemAllThoughItHoldsNoPixels) {
    const auto page = std::make_shared<Texture>(IVec2(4, 4));
    page->Paste(Bitmap({4, 2}, Pixel::From(Red)), {0, 0});
    page->Paste(Bitmap({2, 2}, Pixel::From(Blue)), {2, 2});
    Graphics::Overlay().Add(this, [&](DrawList& list) { list.AddBox({.texture = page}, {{0, 0}, {100, 100}}); });
    Picture();
    EXPECT_FALSE(page->HoldsPixels());

    // Only the rows of the new paste go up again, made from every paste that lies across them.
    page->Paste(Bitmap({2, 2}, Pixel::From(Green)), {0, 2});
    const Bitmap picture = Picture();
    EXPECT_FALSE(page->HoldsPixels());
    // Each texel is 25 pixels wide. The blue lies in the rows that go up again and has to come
    // through, though only green was pasted.
    const std::pair<Vec2, Vec3> expected[] = {
        {{25, 75}, {1, 0, 0}}, {{75, 75}, {1, 0, 0}}, {{25, 25}, {0, 1, 0}}, {{75, 25}, {0, 0, 1}}};
    for (const auto& [pixel, color] : expected) EXPECT_TRUE(Near(ColorAt(picture, pixel), color, 0.02f)) << pixel.x;

    // Asked for, the pixels are the pastes in order, the later over the earlier and cut at the edges.
    page->Paste(Bitmap({2, 2}, Pixel::From(Green)), {3, -1});
    // The last paste reaches from {3, -1} to {4, 0} and only {3, 0} lies on the page, so {3, 1}
    // stays red.
    const Bitmap& whole = page->GetBitmap();
    EXPECT_EQ(whole.At(1, 0), Pixel::From(Red));
    EXPECT_EQ(whole.At(3, 0), Pixel::From(Green));
    EXPECT_EQ(whole.At(3, 1), Pixel::From(Red));
    EXPECT_EQ(whole.At(0, 3), Pixel::From(Green));
    EXPECT_EQ(whole.At(3, 3), Pixel::From(Blue));
}

TEST_F(Drawing, AWideTextureArrivesWholeThoughItGoesUpInBands) {
    // A band of this width is 64 rows: two whole and one of two rows. Colours are converted band by band, data goes up
    // as it is, and a page kept as its pastes is made band by band from the pastes that lie across each, here one that
    // crosses the first band's edge under one that covers part of it.
    const auto striped = [](Texels texels) {
        Bitmap bitmap({4096, 130});
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 4096; ++x) bitmap.At(x, y) = Pixel::From(y < 64 ? Red : y < 128 ? Green : Blue);
        return std::make_shared<Texture>(std::move(bitmap), TextureOptions{.texels = texels});
    };
    const auto pasted = [] {
        const auto page = std::make_shared<Texture>(IVec2(4096, 130));
        page->Paste(Bitmap({4096, 70}, Pixel::From(Green)), {0, 60});
        page->Paste(Bitmap({4096, 64}, Pixel::From(Red)), {0, 0});
        page->Paste(Bitmap({4096, 2}, Pixel::From(Blue)), {0, 128});
        return page;
    };
    for (const auto& texture : {striped(Texels::Colors), striped(Texels::Data), pasted()}) {
        Graphics::Overlay().Add(this, [&](DrawList& list) { list.AddBox({.texture = texture}, {{0, 0}, {320, 130}}); });
        const Bitmap picture = Picture();
        // The next round adds a box of its own; this one would otherwise still be drawn with it.
        Graphics::Overlay().Remove(this);
        // One texture row to a screen row, counted from the bottom: y 66.5 is row 63, the last of
        // the first band, and 64.5 is row 65, in the second.
        const std::pair<float, Vec3> expected[] = {{129.5f, {1, 0, 0}}, {70.5f, {1, 0, 0}}, {66.5f, {1, 0, 0}},
                                                   {64.5f, {0, 1, 0}},  {60.5f, {0, 1, 0}}, {5.5f, {0, 1, 0}},
                                                   {1.5f, {0, 0, 1}},   {0.5f, {0, 0, 1}}};
        for (const auto& [y, color] : expected)
            EXPECT_TRUE(Near(ColorAt(picture, {160, y}), color, 0.02f)) << int(texture->Options().texels) << " " << y;
    }
}

TEST(Texture, ALoadedPictureIsMadeAgainAsItWasLoaded) {
    Resources::Provide("Test/Stripes", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="12">
        <rect width="12" height="12" fill="#C33"/><rect x="12" width="12" height="6" fill="#3C3"/></svg>)svg",
                       ".svg");
    const TexturePtr texture = Texture::Load("Test/Stripes");
    // A copy, needed because Uploaded lets the texture's own pixels go; that is called by hand
    // here, as nothing is drawn.
    const Bitmap loaded = texture->GetBitmap();
    texture->Uploaded();
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(texture->Size(), IVec2(24, 12));
    EXPECT_TRUE(std::ranges::equal(texture->GetBitmap().Pixels(), loaded.Pixels()));
}

TEST_F(Drawing, AMipmappedTextureDrawnSmallShowsItsMeanColour) {
    // A checkerboard of single texels: any one sample of the full-size picture is red or green.
    const auto checkers = [](IVec2 size) {
        Bitmap bitmap(size);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) bitmap.At(x, y) = Pixel::From((x + y) % 2 ? Red : Green);
        return std::make_shared<Texture>(std::move(bitmap), TextureOptions{.mipmaps = true});
    };
    // Sides that are no power of two halve to one texel too.
    const TexturePtr textures[] = {checkers({64, 64}), checkers({48, 40})};
    Graphics::Overlay().Add(this, [&](DrawList& list) {
        for (size_t i = 0; i < std::size(textures); ++i)
            list.AddBox({textures[i]}, {Vec2(10 + 20 * i, 10), Vec2(14 + 20 * i, 14)});
    });
    const Bitmap picture = Picture();
    for (size_t i = 0; i < std::size(textures); ++i) {
        const Vec3 seen = ColorAt(picture, {12 + 20 * i, 12});
        // Red and green have to be equal for a mean. The bounds admit both ways of taking it: 0.5
        // on the stored values and about 0.73 in linear light.
        EXPECT_TRUE(Near(seen, {seen.r, seen.r, 0}, 0.05f) && seen.r > 0.3f && seen.r < 0.8f) << i;
    }
}

TEST_F(Drawing, ACameraDrawsUprightIntoATexture) {
    // 100 to the side, out of the main camera's sight, so that what shows can only come through
    // the texture.
    Put(BoxMesh(), {100, 1, 4});
    Camera& spy = PutCamera({100, 0, 0});
    spy.backdrop = Backdrop::Color;
    spy.target = std::make_shared<Texture>(Bitmap({64, 64}));
    spy.replacement = Material::Load("Materials/Default")->Copy();
    spy.replacement->SetColor("_color", Red);
    // The texture is shown pixel for pixel in the lower left corner, so a point on the spy's own
    // screen is the same point in the picture. The box is above the middle, and an image upside
    // down would miss it.
    Graphics::Overlay().Add(this, [&](DrawList& list) { list.AddBox({spy.target}, {{0, 0}, {64, 64}}); });
    const Vec2 pixel = spy.WorldToScreen({100, 1, 4});
    EXPECT_GT(ColorAt(Picture(), pixel).r, ColorAt(Picture(), pixel).g + 0.5f);

    spy.effect = Material::Load("Materials/Grade");
    spy.effect->SetFloat("_saturation", 0);
    const Vec3 grey = ColorAt(Picture(), pixel);
    EXPECT_TRUE(grey.r > 0.1f && Near(grey, Vec3(grey.r)));
}

TEST_F(Drawing, ACameraTextureKeepsTheClearOfItsBackdrop) {
    Put(BoxMesh(), {100, 1, 4});
    Camera& spy = PutCamera({100, 0, 0});
    spy.backdrop = Backdrop::Color;
    // With alpha 0 the cleared part of the texture lets the green box below it show.
    spy.backdropColor = Color{0, 0, 0, 0};
    spy.target = std::make_shared<Texture>(Bitmap({64, 64}));
    Graphics::Overlay().Add(this, [&](DrawList& list) {
        list.AddBox({}, {{0, 0}, {64, 64}}, Green);
        list.AddBox({spy.target}, {{0, 0}, {64, 64}});
    });
    const Bitmap picture = Picture();
    const Vec2 box = spy.WorldToScreen({100, 1, 4});
    EXPECT_FALSE(Near(ColorAt(picture, box), Vec3(0, 1, 0), 0.1f));
    // Where the camera drew nothing, what lies below shows through.
    EXPECT_TRUE(Near(ColorAt(picture, {2, 2}), Vec3(0, 1, 0), 0.02f));
}

TEST_F(Drawing, PooledMeshesLookTheSameAndMakeRoomForNewOnes) {
    Graphics::SetGlobal("_lightMain", Vec3(0, -1, -1));
    std::vector<Ref<MeshRenderer>> props;
    for (float x = -3; x <= 3; ++x) props.emplace_back(Put({}, {x, 1, 6}));
    // More triangles over the rounds than the pool holds.
    for (int round = 0; round < 8; ++round) {
        for (const Ref<MeshRenderer>& prop : props) {
            auto mesh = std::make_shared<Mesh>();
            // 200 small boxes sit inside the last one of 0.8: each mesh has 201 * 12 = 2412
            // triangles but looks like a plain box. Seven props and eight rounds come to about
            // 135000.
            for (int i = 0; i < 201; ++i) mesh->Append(*BoxMesh(Vec3(i == 200 ? 0.8f : 0.1f), round % 2 ? Red : Green));
            prop->SetMesh(mesh);
        }
        Graphics::SetQuality(2);
        const Bitmap pooled = Picture();
        EXPECT_EQ(OffscreenRenderer().Statistics().drawCalls, 2) << round;
        // The comparison is left to the last round, when the pool has had to make room. That round
        // is odd, hence red.
        if (round < 7) continue;
        Graphics::SetQuality(1);
        const Bitmap plain = Picture();
        EXPECT_GT(CountWhere(plain, IsRed), 1000);
        EXPECT_TRUE(std::ranges::equal(pooled.Pixels(), plain.Pixels(),
                                       [](Pixel a, Pixel b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) < 3; }));
    }
}

TEST_F(Drawing, ABusyIslandStaysWithinTheDrawCallBudget) {
    Graphics::SetQuality(5);
    camera.backdrop = Backdrop::Sky;
    camera.Owner().SetPosition({0, 2, 0});
    Node::Create("Sea").Add<Sea>();
    Random random(3);
    const auto scatter = [&](int kinds, int count, float reach) {
        std::vector<MeshPtr> meshes(kinds);
        std::ranges::generate(meshes, [] { return BoxMesh(Vec3(2)); });
        for (int i = 0; i < count; ++i)
            Put(meshes[i % kinds], {random.Range(-reach, reach), 1, random.Range(0.0f, reach)}).OwnMaterial();
    };
    scatter(16, 600, 100);
    scatter(24, 500, 25);
    // Twelve creatures at two calls each take 24 of the 45, which leaves 21 for the 1100 scattered
    // things and the rest of the scene.
    for (float x = -6; x < 6; ++x) {
        MeshRenderer& creature = Put(BoxMesh(), {x, 1, 12});
        creature.SetBones(std::vector<Ref<Node>>(15, creature.Owner()));
    }
    Picture();
    EXPECT_LE(OffscreenRenderer().Statistics().drawCalls, 45) << "each creature is two calls, and all else only a few";
}

TEST(Renderer, OutlastsARestartAndShowsNothingStale) {
    Screen::SetSize({320, 180});
    for (const Color color : {Red, Green}) {
        PutCamera();
        Put(BoxMesh(Vec3(1), color), {0, 0, 4});
        // The dot product picks the channel that this round's box is painted in, so a red left
        // over from the first round fails the second.
        EXPECT_GT(glm::dot(Seen({0, 0, 4}), Vec3(color.ToVec4())), 0.6f);
        ResetGlobals();
    }
    EXPECT_EQ(ColorAt(Picture(), {160, 90}), Vec3(0));
}

} // namespace
} // namespace mt::test
