/*
 * Blends the four points around a place into one cubic segment; an open curve needs at least two
 * points.
 */
#pragma once

#include <span>

#include "engine/base/Math.h"

namespace mt {

/// A smooth (Catmull-Rom) curve that passes through point `i` at `place` i.
template <class Point>
Point OnSpline(std::span<const Point> points, float place, bool closed = false) {
    const int count = static_cast<int>(points.size());
    // With four open points, place 3 gives i = 2 and t = 1, so the end belongs to the last
    // segment.
    const int i = std::min(static_cast<int>(place), closed ? count - 1 : count - 2);
    const auto point = [&](int index) -> Point {
        if (closed) return points[(index + count) % count];
        // Mirrors the neighbour to stand in for the point beyond the end.
        if (index < 0) return points[0] * 2.0f - points[1];
        return index < count ? points[index] : points[count - 1] * 2.0f - points[count - 2];
    };
    const Point a = point(i - 1), b = point(i), c = point(i + 1), d = point(i + 2);
    const float t = place - static_cast<float>(i);
    return b + (c - a + (a * 2.0f - b * 5.0f + c * 4.0f - d + ((b - c) * 3.0f + d - a) * t) * t) * (t / 2);
}

} // namespace mt
