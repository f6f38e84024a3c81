#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/model/recipe/Paint.h"

namespace mt {

/// The bare geometry of one shape, with what its painting needs to know.
struct Facets {
    struct Point {
        Vec3 position;
        /// From 0 at the shape's root or bottom to 1 at its tip or top.
        float along = 0;
    };
    struct Face {
        /// A convex polygon, clockwise from the front.
        std::vector<Point> corners;
        /// Which step along the shape, and which side round it.
        int band = 0, side = 0;
        /// Set where the shape's own points name a colour.
        std::optional<Swatch> swatch;
    };

    std::vector<Face> faces;
    /// A leaf or a cloth: it has no inside, and is seen from both sides.
    bool thin = false;

    Bounds GetBounds() const;
    /// Stretches it to fill a box of this size round the origin.
    void Fit(Vec3 size);
    void MeasureAlongHeight();
    /// Reverses a closed surface whose fronts face inwards.
    void TurnRightSideOut();

    /// Narrows it towards the top, where x and z are scaled by `top`.
    void Taper(Vec2 top);
    /// Curls its +Y axis towards +Z, by this many degrees at the top.
    void Bend(float degrees);
    /// Moves every point by up to `distance`. Points that coincide stay together.
    void Roughen(float distance, uint64_t seed);
};

/// A cross-section of a lofted shape.
struct LoftRing {
    std::vector<Vec3> points;
    float along = 0;
    /// The colour from this ring to the next.
    std::optional<Swatch> swatch;
};

/// Skins rings of equal size and closes both ends, which may be concave.
Facets Loft(std::span<const LoftRing> rings);

} // namespace mt
