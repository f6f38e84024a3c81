#pragma once

#include <span>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace mt {

/// The sea bed seen from above, as the sea's shader reads it. Columns run along +X and rows along +Z.
///
/// Each pixel is a `FinePair`: (depth + `DryRange`) / `DepthRange`, and the distance to dry land / `DistanceRange`.
struct ShoreChart {
    static constexpr float DryRange = 0.5f;
    static constexpr float DepthRange = 8;
    static constexpr float DistanceRange = 24;

    struct Ground {
        const Mesh* mesh;
        Mat4 matrix;
    };

    /// The rim of the chart is always open water.
    static ShoreChart Of(std::span<const Ground> grounds, float seaLevel);

    Bitmap bitmap;
    Vec2 corner;
    Vec2 size{1};
};

} // namespace mt
