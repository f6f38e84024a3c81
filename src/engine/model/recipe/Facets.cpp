/*
 * Builds closed surfaces from rings of points and reshapes them. Loft joins neighbouring rings
 * with quads, caps both ends with convex pieces and then settles which way the faces look. The
 * other methods change the corners in place, and those that need the extent measure it before
 * moving anything, so the order in which they are applied matters.
 */
#include "engine/model/recipe/Facets.h"

#include "engine/model/SmoothNoise.h"

namespace mt {
namespace {

// Faces own their corners, so a position shared by four faces is visited four times. The function
// must give equal positions equal results, or the surface tears at its edges.
template <class Function>
void ForEachPoint(Facets& surface, Function function) {
    for (Facets::Face& face : surface.faces)
        for (Facets::Point& point : face.corners) function(point);
}

/// Splits a flat outline into convex pieces by clipping its ears. A convex outline stays whole.
std::vector<std::vector<Vec3>> ConvexPieces(std::vector<Vec3> outline) {
    // Repeated points would make corners without a turn. A ring drawn together into a single point
    // ends up with fewer than three and gets no cap.
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    if (outline.size() < 3) return {};

    // Summing the whole fan gives the outline's overall direction even where it is concave, as
    // triangles that turn backwards subtract. Turns are then judged against it, whichever way the
    // outline runs.
    Vec3 normal;
    for (size_t i = 2; i < outline.size(); ++i)
        normal += glm::cross(outline[i - 1] - outline[0], outline[i] - outline[0]);
    const auto turn = [&](Vec3 a, Vec3 b, Vec3 c) { return glm::dot(glm::cross(b - a, c - a), normal); };
    const auto corner = [&](size_t i) {
        const size_t count = outline.size();
        return std::array{outline[(i + count - 1) % count], outline[i], outline[(i + 1) % count]};
    };
    const auto isReflex = [&](size_t i) { return std::apply(turn, corner(i)) < 0; };
    const auto isEar = [&](size_t i) {
        const std::array ear = corner(i);
        // An ear must hold no other outline point, not even on its border. Points are compared by
        // position, so duplicates of its own corners don't count.
        return !isReflex(i) && std::ranges::none_of(outline, [&](Vec3 p) {
            return std::ranges::find(ear, p) == ear.end() && turn(ear[0], ear[1], p) >= 0 &&
                   turn(ear[1], ear[2], p) >= 0 && turn(ear[2], ear[0], p) >= 0;
        });
    };
    const auto first = [&](auto test) {
        size_t i = 0;
        while (i < outline.size() && !test(i)) ++i;
        return i;
    };

    std::vector<std::vector<Vec3>> pieces;
    // Clipping stops once nothing is reflex, which keeps the pieces few: a quad with one dent
    // loses one ear and yields two triangles.
    while (outline.size() > 3 && first(isReflex) < outline.size()) {
        const size_t ear = first(isEar);
        if (ear == outline.size()) break; // The outline crosses itself.
        const std::array triangle = corner(ear);
        pieces.emplace_back(triangle.begin(), triangle.end());
        outline.erase(outline.begin() + static_cast<ptrdiff_t>(ear));
    }
    pieces.push_back(std::move(outline));
    return pieces;
}

void AddCap(Facets& surface, const LoftRing& ring, int band, const std::optional<Swatch>& swatch, bool reversed) {
    for (const std::vector<Vec3>& piece : ConvexPieces(ring.points)) {
        Facets::Face& face = surface.faces.emplace_back(Facets::Face{.band = band, .swatch = swatch});
        for (const Vec3& position : piece) face.corners.push_back({position, ring.along});
        if (reversed) std::ranges::reverse(face.corners);
    }
}

} // namespace

Bounds Facets::GetBounds() const {
    Bounds bounds;
    for (const Face& face : faces)
        for (const Point& point : face.corners) bounds.Add(point.position);
    return bounds;
}

void Facets::Fit(Vec3 size) {
    const Bounds bounds = GetBounds();
    ForEachPoint(*this, [&](Point& p) { p.position = (p.position - bounds.Center()) / bounds.Size() * size; });
}

void Facets::MeasureAlongHeight() {
    const Bounds bounds = GetBounds();
    ForEachPoint(*this, [&](Point& p) { p.along = InverseLerp(bounds.min.y, bounds.max.y, p.position.y); });
}

// Adds up signed volumes of tetrahedra reaching from the origin to each triangle of a face. The
// sum is negative when a closed surface is wound inwards, and then every face is flipped, so the
// faces must already agree with each other.
void Facets::TurnRightSideOut() {
    float volume = 0;
    for (const Face& face : faces)
        for (size_t i = 2; i < face.corners.size(); ++i)
            volume +=
                glm::dot(face.corners[0].position, glm::cross(face.corners[i - 1].position, face.corners[i].position));
    if (volume < 0)
        for (Face& face : faces) std::ranges::reverse(face.corners);
}

void Facets::Taper(Vec2 top) {
    const Bounds bounds = GetBounds();
    ForEachPoint(*this, [&](Point& p) {
        const Vec2 scale = Lerp(Vec2(1), top, InverseLerp(bounds.min.y, bounds.max.y, p.position.y));
        // Scales about the vertical axis through the origin, not the middle of the shape. With a
        // top of 0.5, a point halfway up is scaled by 0.75.
        p.position *= Vec3(scale.x, 1, scale.y);
    });
}

void Facets::Bend(float degrees) {
    const float top = GetBounds().max.y;
    if (top <= 0) return;
    // The height becomes an arc of the given angle: a top of 1 bent by 90 degrees has a radius of
    // about 0.64, and its tip on the axis lands at y = z = 0.64. Points at y = 0 stay put.
    const float radius = top / Radians(degrees);
    ForEachPoint(*this, [&](Point& p) {
        const float angle = p.position.y / radius, arm = radius - p.position.z;
        p.position = {p.position.x, arm * std::sin(angle), radius - arm * std::cos(angle)};
    });
}

void Facets::Roughen(float distance, uint64_t seed) {
    // Tied to the diagonal, so large and small shapes get equally many bumps; the floor avoids
    // dividing by zero.
    const float frequency = 4 / std::max(glm::length(GetBounds().Size()), 1e-3f);
    const SmoothNoise x(seed), y(seed + 1), z(seed + 2);
    ForEachPoint(*this, [&](Point& p) {
        const Vec3 place = p.position * frequency;
        p.position += Vec3(x.At(place), y.At(place), z.At(place)) * distance;
    });
}

Facets Loft(std::span<const LoftRing> rings) {
    Facets surface;
    // Needs at least one ring, and as many points in each as in the first. Four rings of six
    // points make 3 bands of 6 quads.
    const int bands = static_cast<int>(rings.size()) - 1, sides = static_cast<int>(rings[0].points.size());
    for (int band = 0; band < bands; ++band) {
        const LoftRing &from = rings[band], &to = rings[band + 1];
        for (int side = 0; side < sides; ++side) {
            const int next = (side + 1) % sides;
            surface.faces.push_back({{{from.points[side], from.along},
                                      {from.points[next], from.along},
                                      {to.points[next], to.along},
                                      {to.points[side], to.along}},
                                     band,
                                     side,
                                     from.swatch});
        }
    }
    // Wound against the other cap, so that both agree with the sides before the volume is
    // measured.
    AddCap(surface, rings.front(), 0, rings.front().swatch, true);
    AddCap(surface, rings.back(), bands - 1, rings.back().swatch, false);
    surface.TurnRightSideOut();
    return surface;
}

} // namespace mt
