/*
 * Lays a spline through control points as short straight pieces, then measures distance and
 * enclosure against those pieces rather than the curve.
 */
#include "engine/model/terrain/Polyline.h"

#include "engine/model/Spline.h"

namespace mt {

Polyline::Polyline(std::span<const Vec2> points, bool closed) {
    constexpr size_t PiecesPerSpan = 3;
    // Four points make 12 pieces when closed and 9 when open. A lone open point makes none and is
    // kept as the only place to measure from.
    const size_t pieces = (closed ? points.size() : points.size() - 1) * PiecesPerSpan;
    for (size_t i = 0; i < pieces; ++i)
        _points.push_back(OnSpline(points, static_cast<float>(i) / PiecesPerSpan, closed));
    _points.push_back(closed ? points.front() : points.back());
    for (const Vec2& point : _points) {
        _min = glm::min(_min, point);
        _max = glm::max(_max, point);
    }
}

float Polyline::Distance(Vec2 point, float limit) const {
    if (SquaredLength(point - glm::clamp(point, _min, _max)) >= limit * limit) return limit;
    float nearest = SquaredLength(point - _points[0]);
    for (size_t i = 1; i < _points.size(); ++i) {
        const Vec2 piece = _points[i] - _points[i - 1], offset = point - _points[i - 1];
        const float along = glm::dot(offset, piece);
        // Otherwise the piece's start is nearest, and that is already measured. The test also
        // keeps a piece of no length from dividing by zero.
        if (along > 0)
            nearest = std::min(nearest, SquaredLength(offset - piece * Clamp01(along / SquaredLength(piece))));
    }
    return std::min(std::sqrt(nearest), limit);
}

bool Polyline::Encloses(Vec2 point) const {
    bool inside = false;
    for (size_t i = 1; i < _points.size(); ++i) {
        const Vec2 a = _points[i - 1], b = _points[i];
        // An odd number of crossings to the right means inside. The first test also rules out
        // level pieces, so the division never meets zero.
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

} // namespace mt
