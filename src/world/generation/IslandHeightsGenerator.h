#pragma once

#include "engine/base/Worker.h"
#include "engine/model/PlanarNoise.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace mt {

/// Makes an island's height map from coherent noise, shaped by the island's outline and smoothed.
class IslandHeightsGenerator : public Component {
public:
    /// Cells on each side of every map the generators make.
    static constexpr int MapSize = 256;

    void Declare(Fields& fields) override;

    /// Computes the heights: the noise on a worker, the rest here.
    Routine Calculating();
    /// From 0 to 1, indexed [x, z].
    const FloatMap& GetHeights() const { return _heights; }

    /// The red channel of the picture, [x, y] with y counted from the bottom row, so that the top of the picture lies
    /// towards +Z.
    static FloatMap ReadForm(const Texture& picture);
    /// The sum of both noises over the map, stretched to 0..1.
    static FloatMap NoiseHeights(const PerlinNoise& perlin, const CellNoise& cells, const std::stop_token& stop = {});
    /// Scales each height by the form at its cell. A form of another size leaves the heights as they are.
    static void Shape(FloatMap& heights, const FloatMap& form);
    /// Each pass averages every second interior cell with its four neighbours, as on a checkerboard whose other colour
    /// the next pass takes. The first pass takes the cells whose x + y is odd.
    static void Smooth(FloatMap& heights, int passes);

private:
    void OnDestroy() override { _worker.reset(); }

    int _seed = 1;
    float _frequency = 1;
    float _lacunarity = 1;
    float _persistance = 0.25f;
    int _octaves = 2;
    float _displacement = 1;
    int _smooth = 3;
    TexturePtr _islandForm;
    FloatMap _heights;
    std::optional<Worker<FloatMap>> _worker;
};

} // namespace mt
