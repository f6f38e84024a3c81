/*
 * Checks what the renderer takes in and prepares: pictures, materials, batched screen shapes and
 * particle effects. Content is handed over as strings through Resources::Provide, which has to
 * come before the Load or Instantiate that reads the name. Nothing is drawn here; the tests read
 * back pixels, properties, error texts, batches and particle counts.
 */
#include "engine/base/Resources.h"
#include "engine/render/Components.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::HasSubstr;

TEST(Bitmap, SurvivesPngAndRefusesOtherBytes) {
    Bitmap bitmap({3, 2}, {1, 2, 3, 255});
    // Only the texel at {2, 0} lies in both pictures: the pasted one covers columns 2 and 3 and
    // rows -1 and 0, and the rest is cut off.
    bitmap.Paste(Bitmap({2, 2}, {200, 100, 50, 128}), {2, -1});
    const Bitmap decoded = Bitmap::Decode(bitmap.EncodePng());
    EXPECT_TRUE(std::ranges::equal(decoded.Pixels(), bitmap.Pixels()));
    EXPECT_EQ(decoded.At(2, 0), (Pixel{200, 100, 50, 128}));
    EXPECT_EQ(decoded.At(2, 1), (Pixel{1, 2, 3, 255}));

    Bytes cut = bitmap.EncodePng();
    cut.resize(cut.size() / 2);
    for (const Bytes& bytes : {Bytes(), Bytes(40, 'x'), cut}) EXPECT_THROW(Bitmap::Decode(bytes), Error);
}

TEST(Bitmap, RasterisesSvgAtTheSizeAskedFor) {
    // The 8 by 4 picture is scaled by 8 to fit the square without stretching, so the red half ends
    // at row 16 and row 25 stays clear.
    const Bitmap bitmap =
        Bitmap::FromSvg(R"(<svg width="8" height="4"><rect width="8" height="2" fill="#FF0000"/></svg>)", {64, 64});
    EXPECT_EQ(bitmap.Size(), IVec2(64, 32));
    EXPECT_EQ(bitmap.At(30, 5), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(bitmap.At(30, 25).a, 0);
}

TEST(Material, BadContentNamesItsPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"shader": "Nope"})", "no shader Nope"},
        {R"({"shader": "Lit", "_colour": "#FF0000"})", "_colour: the shader Lit has no such property"},
        {R"({"shader": "Unlit", "_texture": 1})", "_texture: a texture and numbers"},
        {R"({"shader": "Unlit", "_texture": {"texture": "Nope"}})", "no picture Nope"},
    };
    for (const auto& [text, problem] : cases) {
        Resources::Provide("Materials/Bad", text);
        EXPECT_THAT(ErrorOf([] { Material::Load("Materials/Bad"); }),
                    testing::AllOf(HasSubstr("Materials/Bad.json:1"), HasSubstr(problem)));
    }
}

TEST(Material, ANewShaderKeepsTheValuesAndBringsItsOwn) {
    const MaterialPtr material = Material::Load("Materials/Default")->Copy();
    material->SetColor("_color", Color::Black);
    EXPECT_FALSE(material->HasProperty("_dissolve"));
    material->SetShader("Quorrel/vegetation_Dissolve");
    EXPECT_EQ(material->GetFloat("_dissolve"), 0.5f);
    EXPECT_EQ(material->GetColor("_color"), Color::Black);
    EXPECT_EQ(Material::Load("Materials/Default")->GetColor("_color"), Color::White);
}

TEST(DrawList, JoinsShapesOnlyWhereTheOrderCannotShow) {
    const Brush panel, text{std::make_shared<Texture>(Bitmap({1, 1}))};
    DrawList list;
    for (float x = 0; x < 500; x += 50) {
        // The panels stand 50 apart and are 40 wide, so none overlaps an earlier text and the ten
        // can go into one batch below the ten texts.
        list.AddBox(panel, {{x, 0}, {x + 40, 40}});
        list.AddBox(text, {{x + 5, 5}, {x + 30, 30}});
    }
    EXPECT_EQ(list.Batches().size(), 2u);

    list.AddBox({.clip = ScreenBox{{0, 100}, {100, 200}}}, {{10, 110}, {20, 120}});
    list.AddBox({.clip = ScreenBox{{0, 100}, {100, 200}}}, {{10, 310}, {20, 320}});
    EXPECT_EQ(list.Batches().size(), 2u) << "a clip that cuts nothing or everything needs no call of its own";

    list.AddBox(panel, {{0, 0}, {20, 20}});
    EXPECT_EQ(list.Batches().size(), 3u) << "this one must cover the text";
}

TEST(ParticleEmitter, BurstsStreamsEndsAndPlaysAgainWhenReused) {
    RegisterRenderComponents();
    Resources::Provide("Dust", R"({"components": {"ParticleEmitter":
        {"burst": 10, "rate": 16, "duration": 0.5, "lifetime": 1}}})");
    auto& dust = Instantiate<ParticleEmitter>("Dust");
    const auto run = [](int frames) {
        while (frames-- > 0) Frame::Step(1.0f / 16);
    };
    // 12 steps make 0.75 s: the burst of 10 and half a second at 16 a second give 18, none yet 1 s
    // old. After 26 steps, 1.625 s, the last has died.
    run(12);
    EXPECT_EQ(dust.ParticleCount(), 18);
    run(14);
    EXPECT_FALSE(dust.IsPlaying());
    // Switching the owner off and on starts the effect afresh: the burst and the first sixteenth
    // of a second give 10 + 1.
    dust.Owner().SetActive(false);
    dust.Owner().SetActive(true);
    run(1);
    EXPECT_EQ(dust.ParticleCount(), 11);
}

} // namespace
} // namespace mt::test
