/*
 * Derives the shares of sand, grass and stone for each cell and packs them into one texture for
 * the ground's material. Sand comes from height through a curve, grass is what sand leaves of 1,
 * and stone comes from the slope through a second curve. The maps are kept as fields, so the
 * getters are of use only after the textures have been set.
 */
#include "world/generation/IslandTexturesGenerator.h"

#include "engine/render/MeshRenderer.h"

namespace mt {
namespace {

FloatMap Mapped(const FloatMap& map, const Curve<float>& curve) {
    FloatMap result(map.Size());
    for (size_t i = 0; i < map.Values().size(); ++i) result.Values()[i] = curve.Evaluate(map.Values()[i]);
    return result;
}

} // namespace

void IslandTexturesGenerator::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_meshRenderer));
    fields.Optional(MT_FIELD(_sandGrassCurve));
    fields.Optional(MT_FIELD(_stoneCurve));
}

Routine IslandTexturesGenerator::SetTextures(FloatMap heights) {
    _sandMap = Mapped(heights, _sandGrassCurve);
    _grassMap = FloatMap(heights.Size());
    for (size_t i = 0; i < _grassMap.Values().size(); ++i) _grassMap.Values()[i] = 1 - _sandMap.Values()[i];
    // Slopes are taken from the unscaled heights of 0 to 1, so the stone curve does not depend on
    // how tall the mesh is made.
    _stoneMap = Mapped(Slopes(heights), _stoneCurve);

    const auto texture =
        std::make_shared<const Texture>(Blend(_sandMap, _grassMap, _stoneMap), TextureOptions{.texels = Texels::Data});
    _meshRenderer->OwnMaterial()->SetTexture("_BlendTex", texture);
    // Without a co_await in its body, this function would not be a coroutine.
    co_await NextFrame();
}

FloatMap IslandTexturesGenerator::Slopes(const FloatMap& heights) {
    // Starting from a copy gives the rim its values and lets the loop read unchanged heights.
    FloatMap slopes = heights;
    for (int y = 1; y < heights.Height() - 1; ++y) {
        for (int x = 1; x < heights.Width() - 1; ++x) {
            const float height = heights.At(x, y);
            slopes.At(x, y) =
                std::max({std::abs(height - heights.At(x - 1, y)), std::abs(height - heights.At(x + 1, y)),
                          std::abs(height - heights.At(x, y - 1)), std::abs(height - heights.At(x, y + 1))});
        }
    }
    return slopes;
}

Bitmap IslandTexturesGenerator::Blend(const FloatMap& sand, const FloatMap& grass, const FloatMap& stone) {
    Bitmap bitmap(sand.Size());
    for (int y = 0; y < sand.Height(); ++y) {
        for (int x = 0; x < sand.Width(); ++x) {
            const float sandShare = sand.At(x, y), grassShare = grass.At(x, y), stoneShare = stone.At(x, y);
            // Rows are flipped because the bitmap counts them from the top. Shares of 0.3 sand,
            // 0.7 grass and 0.2 stone give 0.1, 0.5 and 0.2 in the first three channels.
            bitmap.At(x, sand.Height() - 1 - y) = Pixel::From(
                {sandShare - stoneShare, grassShare - stoneShare, stoneShare, sandShare + grassShare + stoneShare});
        }
    }
    return bitmap;
}

} // namespace mt
