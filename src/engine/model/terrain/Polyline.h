#pragma once

#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace mt {

/// A smooth curve on the map, in straight pieces for measuring against.
class Polyline {
public:
    /// Through at least one point.
    explicit Polyline(std::span<const Vec2> points, bool closed = false);

    /// Gives `limit` for anything farther, and does so quickly.
    float Distance(Vec2 point, float limit = Infinity) const;
    /// For a closed line.
    bool Encloses(Vec2 point) const;
    Vec2 Min() const { return _min; }
    Vec2 Max() const { return _max; }

private:
    std::vector<Vec2> _points;
    Vec2 _min{Infinity}, _max{-Infinity};
};

} // namespace mt
