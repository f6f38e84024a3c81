#pragma once

#include <span>

#include "engine/render/Bitmap.h"
#include "engine/render/Mesh.h"

namespace mt {

/// The sea bed seen from above, as the sea's shader reads it. Columns run along +X and rows along +Z.
///
/// Red is the square root of (depth + `DryRange`) / `DepthRange`, which keeps the shallows precise. Green is the square
/// root of the distance to dry land / `DistanceRange`.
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
