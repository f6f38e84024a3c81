#pragma once

#include "engine/animation/Curve.h"
#include "engine/model/PlanarNoise.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Scene.h"

namespace mt {

class MeshRenderer;

/// Tells the ground's shader where sand, grass and stone lie, from the heights and their slopes.
class IslandTexturesGenerator : public Component {
public:
    void Declare(Fields& fields) override;

    /// Computes the three maps and gives the renderer's material the blend texture "_BlendTex".
    Routine SetTextures(FloatMap heights);
    const FloatMap& GetGrassMap() const { return _grassMap; }
    const FloatMap& GetSandMap() const { return _sandMap; }
    const FloatMap& GetStoneMap() const { return _stoneMap; }

    /// The largest rise from each interior cell to one of its four neighbours; the rim keeps its heights.
    static FloatMap Slopes(const FloatMap& heights);
    /// Pixel (x, y), with y counted from the bottom row, holds sand and grass less stone, stone, and the sum of all.
    static Bitmap Blend(const FloatMap& sand, const FloatMap& grass, const FloatMap& stone);

private:
    Ref<MeshRenderer> _meshRenderer;
    /// From height to the share of sand; the rest is grass.
    Curve<float> _sandGrassCurve;
    /// From slope to the share of stone.
    Curve<float> _stoneCurve;
    FloatMap _sandMap, _grassMap, _stoneMap;
};

} // namespace mt
