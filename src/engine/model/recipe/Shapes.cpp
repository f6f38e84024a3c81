/*
 * Turns the shape keys of a part into functions that build its geometry for a level of detail and
 * a seed. ReadShape finds the key and wraps the result in taper, bend and roughness. Each reader
 * checks its JSON once and returns a lambda that owns copies of the values, so it can run later
 * and repeatedly. Most shapes are rings skinned by Loft, either directly or through Revolve and
 * Sweep; blobs, rocks, leaves and sheets build their faces themselves. Coarser levels mostly work
 * by lowering the counts through Reduced.
 */
#include "engine/model/recipe/Shapes.h"

#include "engine/base/Random.h"
#include "engine/model/Spline.h"

namespace mt {
namespace {

constexpr float Ratio(int part, int whole) { return static_cast<float>(part) / static_cast<float>(whole); }

/// How many sides or steps are left at a level of detail.
int Reduced(int count, int level, int least) {
    // Eight sides become 5 at level 1 and 2 at level 2, which `least` then raises. A count already
    // below `least` stays as it is, so no level has more than was asked for. Levels outside 0 to 2
    // throw.
    constexpr std::array kept{1.0f, 0.6f, 0.24f};
    return std::max(std::min(count, least), RoundToInt(static_cast<float>(count) * kept.at(level)));
}

template <class T>
T Option(Fields& fields, std::string_view name, T value) {
    fields.Optional(name, value);
    return value;
}

// The default is checked along with a given value.
int Count(Fields& fields, std::string_view name, int value, int least, int most = 64) {
    fields.Optional(name, value);
    fields.Check(value >= least && value <= most, name, fmt::format("must be from {} to {}", least, most));
    return value;
}

Vec3 ReadSize(const Json& json) {
    const auto size = Parse<Vec3>(json);
    if (std::min({size.x, size.y, size.z}) <= 0) json.Fail("a size must be above zero");
    return size;
}

/// A point of a profile or a path: some numbers, then perhaps the colour from there on.
struct Station {
    std::vector<float> numbers;
    std::optional<Swatch> swatch;
};

std::vector<Station> ReadStations(const Json& json, size_t least, size_t most, std::string_view form) {
    std::vector<Station> stations;
    for (const Json& point : json.Items()) {
        // A colour holds until another is named, so each station starts with the one before it.
        Station station{.swatch = stations.empty() ? std::nullopt : stations.back().swatch};
        for (const Json& item : point.Items()) {
            // Text counts as a colour only in last place; anywhere else it is parsed as a number.
            if (item.IsText() && &item == &point.Items().back())
                station.swatch = Parse<Swatch>(item);
            else
                station.numbers.push_back(Parse<float>(item));
        }
        if (station.numbers.size() < least || station.numbers.size() > most)
            point.Fail(fmt::format("expected {}", form));
        stations.push_back(std::move(station));
    }
    if (stations.size() < 2) json.Fail("expected at least two points");
    return stations;
}

/// Points of the unit circle, the same on either side of x = 0. An arc is centred on the second axis.
std::vector<Vec2> Circle(int sides, float arc = 360) {
    std::vector<Vec2> points;
    // An open arc needs one point more than it has sides: 180 degrees in 4 sides gives -90, -45,
    // 0, 45 and 90. A full circle is shifted by half a side, so 4 sides give 45, 135, 225 and 315.
    for (int i = 0; i < (arc < 360 ? sides + 1 : sides); ++i) {
        const float angle = Radians(arc < 360 ? arc * (Ratio(i, sides) - 0.5f) : 360 * Ratio(2 * i + 1, 2 * sides));
        points.emplace_back(std::sin(angle), std::cos(angle));
    }
    return points;
}

// Each station becomes a ring round the y axis. A radius of 0 gives a ring whose points all
// coincide, and the painter drops the triangles that collapse there.
Facets Revolve(std::span<const Station> profile, int sides, float arc) {
    std::vector<LoftRing> rings;
    for (const Station& station : profile) {
        LoftRing& ring = rings.emplace_back(LoftRing{.swatch = station.swatch});
        const float radius = station.numbers[0], height = station.numbers[1];
        for (const Vec2& p : Circle(sides, arc)) ring.points.emplace_back(p.x * radius, height, p.y * radius);
    }
    Facets surface = Loft(rings);
    // The rings leave `along` at 0, so it has to be measured afterwards.
    surface.MeasureAlongHeight();
    return surface;
}

ShapeMaker Revolved(std::vector<Station> profile, Fields& fields) {
    const int sides = Count(fields, "sides", 8, 3);
    const float arc = Option(fields, "arc", 360.0f);
    return [profile = std::move(profile), sides, arc](int level, uint64_t) {
        return Revolve(profile, Reduced(sides, level, 4), arc);
    };
}

ShapeMaker Lathe(const Json& json, Fields& fields) { return Revolved(ReadStations(json, 2, 2, "[radius, y]"), fields); }

ShapeMaker Cylinder(const Json& json, Fields& fields) {
    const auto size = Parse<std::vector<float>>(json);
    if (size.size() != 2 && size.size() != 3) json.Fail("expected [radius, height] or [radius, height, top radius]");
    // A lathe with two stations: [0.5, 2, 0.3] gives radius 0.5 at y = 0 and 0.3 at y = 2. It
    // stands on the origin instead of being centred there.
    return Revolved({{{size[0], 0}}, {{size.size() == 3 ? size[2] : size[0], size[1]}}}, fields);
}

ShapeMaker Ball(const Json& json, Fields& fields) {
    const Vec3 size = ReadSize(json);
    // Steps run from pole to pole and by default follow the sides: 8 sides give 5 steps.
    const int sides = Count(fields, "sides", 8, 3), steps = Count(fields, "steps", sides / 2 + 1, 2);
    return [=](int level, uint64_t) {
        std::vector<Station> profile;
        for (int i = 0, count = Reduced(steps, level, 3); i <= count; ++i) {
            const float angle = Pi * Ratio(i, count);
            // In floating point the sine of pi is not quite zero, so the upper pole is set to 0 to
            // make its points coincide.
            profile.push_back({{i == count ? 0 : std::sin(angle), -std::cos(angle)}});
        }
        Facets surface = Revolve(profile, Reduced(sides, level, 4), 360);
        surface.Fit(size);
        return surface;
    };
}

ShapeMaker Box(const Json& json, Fields& fields) {
    const Vec3 half = ReadSize(json) / 2.0f;
    // At most half the smallest extent: a box of 2 by 1 by 2 is bevelled by 0.5 at most, so
    // opposite bevels can meet but not cross.
    const float bevel = std::min({Option(fields, "bevel", 0.0f), half.x, half.y, half.z});
    return [=](int level, uint64_t) {
        // `inset` shrinks the ring and `cut` slants its corners. The end rings of a bevelled box
        // have no cut, so their eight points coincide in pairs; they keep all eight because Loft
        // needs rings of equal size.
        const auto ring = [&](float y, float inset, float cut) {
            const float x = half.x - inset, z = half.z - inset;
            if (level > 0 || bevel <= 0) return LoftRing{{{x, y, z}, {x, y, -z}, {-x, y, -z}, {-x, y, z}}};
            return LoftRing{{{x - cut, y, z},
                             {x, y, z - cut},
                             {x, y, cut - z},
                             {x - cut, y, -z},
                             {cut - x, y, -z},
                             {-x, y, cut - z},
                             {-x, y, z - cut},
                             {cut - x, y, z}}};
        };
        Facets surface = level > 0 || bevel <= 0
                             ? Loft(std::array{ring(-half.y, 0, 0), ring(half.y, 0, 0)})
                             : Loft(std::array{ring(-half.y, bevel, 0), ring(bevel - half.y, 0, bevel),
                                               ring(half.y - bevel, 0, bevel), ring(half.y, bevel, 0)});
        surface.MeasureAlongHeight();
        return surface;
    };
}

/// The outline with every edge moved inwards.
std::vector<Vec2> Inset(const std::vector<Vec2>& outline, float distance) {
    const size_t count = outline.size();
    float area = 0;
    // Sums up twice the signed area, whose sign tells which way the outline runs. Thus `inward`
    // points inside for either order of points.
    for (size_t i = 0; i < count; ++i)
        area += outline[i].x * outline[(i + 1) % count].y - outline[i].y * outline[(i + 1) % count].x;
    const auto inward = [&](Vec2 edge) { return Normalized(Vec2(-edge.y, edge.x)) * (area > 0 ? 1.0f : -1.0f); };
    std::vector<Vec2> inset;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 before = inward(outline[i] - outline[(i + count - 1) % count]);
        const Vec2 after = inward(outline[(i + 1) % count] - outline[i]);
        // Dividing by 1 + dot moves both edges by the full distance: at a right angle the dot is
        // 0, so a square's corner (0, 0) inset by 0.1 lands on (0.1, 0.1). The floor of 0.25 keeps
        // very sharp corners from shooting far away.
        inset.push_back(outline[i] + (before + after) * (distance / std::max(1 + glm::dot(before, after), 0.25f)));
    }
    return inset;
}

ShapeMaker Extrude(const Json& json, Fields& fields) {
    const auto outline = Parse<std::vector<Vec2>>(json);
    if (outline.size() < 3) json.Fail("expected at least three points");
    float depth = 0;
    fields.Required(MT_FIELD(depth));
    // Depth 1 with bevel 0.1 puts the rings at -0.5, -0.4, 0.4 and 0.5. With a bevel of half the
    // depth or more, both middle rings meet at z = 0.
    const float bevel = Option(fields, "bevel", 0.0f), rim = std::max(depth / 2 - bevel, 0.0f);
    const auto edge = Option<std::optional<Swatch>>(fields, "edge", {});
    return [=](int level, uint64_t) {
        const auto ring = [&](float z, float inset) {
            LoftRing made;
            for (const Vec2& point : Inset(outline, inset)) made.points.emplace_back(point, z);
            return made;
        };
        Facets surface =
            level > 0 || bevel <= 0
                ? Loft(std::array{ring(-depth / 2, 0), ring(depth / 2, 0)})
                : Loft(std::array{ring(-depth / 2, bevel), ring(-rim, 0), ring(rim, 0), ring(depth / 2, bevel)});
        // A cap lies at a single z, so a face whose first and last corners differ in z is a wall
        // or a bevel and takes the edge colour.
        for (Facets::Face& face : surface.faces)
            if (face.corners.front().position.z != face.corners.back().position.z) face.swatch = edge;
        surface.MeasureAlongHeight();
        return surface;
    };
}

// One cross-section of a swept path: its centre, its half extents along the ring's two axes, and
// the colour from there on.
struct Section {
    Vec3 center;
    Vec2 radii;
    std::optional<Swatch> swatch;
};

/// `ridges` flares the end of every step, like the trunk of a palm.
Facets Sweep(std::span<const Section> path, int sides, float ridges, bool closed = false) {
    std::vector<LoftRing> rings;
    const int last = static_cast<int>(path.size()) - 1;
    // Both are carried from section to section. Adjusting the last `across` instead of choosing a
    // new one keeps the rings from twisting against each other.
    Vec3 across = Axis::Right, heading;
    for (int i = 0; i <= last; ++i) {
        const Section& section = path[i];
        // A closed path repeats its first section at the end, so the neighbour before section 0 is
        // last - 1 and the one after the last is 1. At an open end the section is its own
        // neighbour.
        const Vec3 before = path[i > 0 ? i - 1 : closed ? last - 1 : 0].center;
        const Vec3 after = path[i < last ? i + 1 : closed ? 1 : last].center;
        const Vec3 tangent = Normalized(Normalized(section.center - before) + Normalized(after - section.center));
        // Coinciding centres or a full reversal give no direction; the previous heading is kept.
        if (tangent != Vec3(0)) heading = tangent;
        // Within about 18 degrees of the heading, too little of `across` would be left after the
        // projection below, so another axis that is not near the heading takes over.
        if (std::abs(glm::dot(across, heading)) > 0.95f) across = std::abs(heading.z) < 0.9f ? Axis::Forward : Axis::Up;
        across = Normalized(across - heading * glm::dot(across, heading));

        const auto addRing = [&](float scale) {
            // Dividing by `last` requires a path of at least two sections.
            LoftRing& ring = rings.emplace_back(LoftRing{.along = Ratio(i, last), .swatch = section.swatch});
            for (const Vec2& point : Circle(sides)) {
                const Vec2 offset = point * section.radii * scale;
                ring.points.push_back(section.center + across * offset.x + glm::cross(across, heading) * offset.y);
            }
        };
        // Inner sections get two rings at the same centre, flared and then plain, which form the
        // ledge. Four sections make 6 rings and bands 0 to 4; halved below, these become steps 0,
        // 0, 1, 1 and 2.
        if (ridges != 0 && i > 0) addRing(1 + ridges);
        if (ridges == 0 || i < last) addRing(1);
    }
    Facets surface = Loft(rings);
    // The ledge of a ridge belongs to the step below it.
    if (ridges != 0)
        for (Facets::Face& face : surface.faces) face.band /= 2;
    return surface;
}

ShapeMaker Tube(const Json& json, Fields& fields) {
    const auto stations = ReadStations(json, 3, 5, "[x, y, z, radius] or [x, y, z, half width, half depth]");
    // Later points without a radius repeat the one before, so the first has none to fall back on.
    if (stations[0].numbers.size() < 4) json.Fail("the first point needs a radius");
    std::vector<Vec3> centers;
    std::vector<Vec2> radii;
    for (const Station& station : stations) {
        const std::vector<float>& numbers = station.numbers;
        centers.emplace_back(numbers[0], numbers[1], numbers[2]);
        // With four numbers, the fourth is also the last and serves as both width and depth.
        radii.push_back(numbers.size() > 3 ? Vec2(numbers[3], numbers.back()) : radii.back());
    }
    const int spans = static_cast<int>(stations.size()) - 1;
    // At least one step per span; the upper limit grows with paths of more than 64 spans.
    const int sides = Count(fields, "sides", 6, 3), steps = Count(fields, "steps", spans, spans, std::max(spans, 64));
    const float ridges = Option(fields, "ridges", 0.0f);
    return [=](int level, uint64_t) {
        std::vector<Section> path;
        for (int i = 0, count = Reduced(steps, level, spans); i <= count; ++i) {
            // `place` counts in stations. With 3 stations and 4 steps, i = 3 gives 1.5, and the
            // integer division below takes the colour of station 1.
            const float place = Ratio(i * spans, count);
            // The curve may dip below zero between radii, hence the lower bound.
            path.push_back({OnSpline<Vec3>(centers, place), glm::max(OnSpline<Vec2>(radii, place), 0.0f),
                            stations[i * spans / count].swatch});
        }
        // Ridges are left out at coarser levels, where they would nearly double the rings.
        return Sweep(path, Reduced(sides, level, level == 1 ? 4 : 3), level == 0 ? ridges : 0);
    };
}

ShapeMaker Hoop(const Json& json, Fields& fields) {
    const auto size = Parse<std::vector<float>>(json);
    if (size.size() != 2 && size.size() != 3) json.Fail("expected [radius, half width] or [.., half height]");
    const int sides = Count(fields, "sides", 4, 3), steps = Count(fields, "steps", 10, 3);
    const float arc = Option(fields, "arc", 360.0f);
    return [=](int level, uint64_t) {
        std::vector<Section> path;
        const int count = Reduced(steps, level, 5);
        // Swept round the x axis, where the cross-section keeps its bearing, and then laid flat.
        for (const Vec2& p : Circle(count, arc)) path.push_back({Vec3(0, p.y, p.x) * size[0], {size.back(), size[1]}});
        if (arc >= 360) path.push_back(path.front());
        Facets surface = Sweep(path, Reduced(sides, level, 4), 0, arc >= 360);
        // Keeps one face for each side of each step and drops what closes the two ends, as a full
        // circle has none. This relies on those closing faces coming last.
        if (arc >= 360) surface.faces.resize(static_cast<size_t>(count) * Reduced(sides, level, 4));
        // Rotating the three coordinates in a cycle is a pure rotation, so the faces keep their
        // winding.
        for (Facets::Face& face : surface.faces)
            for (Facets::Point& p : face.corners) p.position = {p.position.z, p.position.x, p.position.y};
        return surface;
    };
}

/// An icosahedron with every edge cut in `cuts`, blown up to a sphere.
Facets Geodesic(int cuts) {
    // Ten points 36 degrees apart, alternately above and below the equator and each at distance 1
    // from the centre. The remainder lets i + 2 run past the end.
    const auto belt = [](int i) {
        const float angle = Radians(36.0f * static_cast<float>(i % 10));
        return Vec3(2 * std::sin(angle), i % 2 ? -1 : 1, 2 * std::cos(angle)) / std::sqrt(5.0f);
    };
    Facets surface;
    const auto addSide = [&](Vec3 a, Vec3 b, Vec3 c) {
        // Swaps two corners where the side would face the centre, so callers need not care about
        // order.
        if (glm::dot(a, glm::cross(b, c)) < 0) std::swap(b, c);
        const auto point = [&](int u, int v) {
            return Facets::Point{glm::normalize(a + (b - a) * Ratio(u, cuts) + (c - a) * Ratio(v, cuts))};
        };
        // Each cell gives one triangle, and a second, inverted one where there is room. Two cuts
        // make 4 triangles per side and 80 in all.
        for (int u = 0; u < cuts; ++u)
            for (int v = 0; u + v < cuts; ++v) {
                surface.faces.push_back({{point(u, v), point(u + 1, v), point(u, v + 1)}});
                if (u + v + 1 < cuts)
                    surface.faces.push_back({{point(u + 1, v), point(u + 1, v + 1), point(u, v + 1)}});
            }
    };
    // Each turn adds one side of the belt and one at a pole, 20 in all. Odd points lie low and
    // join the lower pole.
    for (int i = 0; i < 10; ++i) {
        addSide(belt(i), belt(i + 1), belt(i + 2));
        addSide(belt(i), belt(i + 2), i % 2 ? -Axis::Up : Axis::Up);
    }
    return surface;
}

ShapeMaker Blob(const Json& json, Fields& fields) {
    const Vec3 size = ReadSize(json);
    const int detail = Count(fields, "detail", 2, 1, 6);
    return [=](int level, uint64_t) {
        // Detail 2 gives 80 faces at level 0 and 20 at levels 1 and 2.
        Facets surface = Geodesic(std::max(detail - level, 1));
        surface.Fit(size);
        surface.MeasureAlongHeight();
        return surface;
    };
}

/// The solid behind all the planes, each given as (normal, distance).
Facets Carve(std::span<const Vec4> planes) {
    Facets surface;
    for (const Vec4& plane : planes) {
        // Starts from a square on the plane, reaching 9 either way, and lets every other plane cut
        // it down. The solid has to be smaller than that, as the rocks with planes at a distance
        // of about 1 are.
        const Quat facing = LookRotation(Vec3(plane));
        std::vector<Facets::Point> corners;
        for (const Vec2& corner : {Vec2(-9, -9), Vec2(9, -9), Vec2(9, 9), Vec2(-9, 9)})
            corners.push_back({facing * Vec3(corner, plane.w)});
        for (const Vec4& knife : planes) {
            if (&knife == &plane) continue;
            std::vector<Facets::Point> kept;
            for (size_t i = 0; i < corners.size(); ++i) {
                const Vec3 a = corners[i].position, b = corners[(i + 1) % corners.size()].position;
                const float overA = glm::dot(a, Vec3(knife)) - knife.w, overB = glm::dot(b, Vec3(knife)) - knife.w;
                if (overA <= 0) kept.push_back({a});
                // Where an edge crosses the knife, the crossing point is added: with overA = -1
                // and overB = 3 it lies a quarter of the way from a to b. Points exactly on the
                // plane are kept.
                if ((overA <= 0) != (overB <= 0)) kept.push_back({Lerp(a, b, overA / (overA - overB))});
            }
            corners = std::move(kept);
        }
        // A plane that the others cut away entirely leaves no face.
        if (corners.size() >= 3) surface.faces.push_back({std::move(corners)});
    }
    return surface;
}

ShapeMaker Rock(const Json& json, Fields& fields) {
    const Vec3 size = ReadSize(json);
    const int chips = Count(fields, "chips", 10, 0);
    return [=](int level, uint64_t seed) {
        Random random(seed);
        // A rough block: a top, a bottom and leaning walls. Then its corners are chipped off.
        std::vector<Vec4> planes{{glm::normalize(Axis::Up + random.InSphere() * 0.25f), 1}, {-Axis::Up, 1}};
        // Walls stand 60 degrees apart, give or take 20 each, so neighbours differ by at most 100
        // degrees and close the block all round.
        for (int i = 0; i < 6; ++i) {
            const Vec3 facing{random.Range(-24.0f, 4.0f), 60 * static_cast<float>(i) + random.Range(-20.0f, 20.0f), 0};
            planes.emplace_back(Euler(facing) * Axis::Forward, random.Range(0.8f, 1.0f));
        }
        const Facets block = Carve(planes);
        // Ten chips become 6 and then 2. The draws come in the same order at each level, so a
        // coarser rock has the first chips of the finer one.
        for (int i = 0; i < Reduced(chips, level, 0); ++i) {
            const Vec3 facing{random.Range(-62.0f, i % 3 == 2 ? 40.0f : -25.0f), 137.5f * static_cast<float>(i), 0};
            const Vec3 normal = Euler(facing) * Axis::Forward;
            // Finds how far the uncut block extends this way. A plane at 76 to 90 percent of that
            // is sure to cut into the block, though an earlier chip may have taken the same
            // corner.
            float reach = 0;
            for (const Facets::Face& face : block.faces)
                for (const Facets::Point& p : face.corners) reach = std::max(reach, glm::dot(p.position, normal));
            planes.emplace_back(normal, reach * random.Range(0.76f, 0.9f));
        }
        Facets surface = Carve(planes);
        // The carved extent varies with the seed; this restores the size that was asked for.
        surface.Fit(size);
        surface.MeasureAlongHeight();
        return surface;
    };
}

ShapeMaker Leaf(const Json& json, Fields& fields) {
    const auto size = Parse<Vec2>(json);
    const int steps = Count(fields, "steps", 3, 1);
    const float droop = Option(fields, "droop", 0.0f), fold = Radians(Option(fields, "fold", 0.0f));
    const float widest = Option(fields, "widest", 0.4f), serrate = Option(fields, "serrate", 0.0f);
    // A value of 1 would divide by zero below; 0 never reaches the other division.
    fields.Check(widest >= 0 && widest < 1, "widest", "must be at least 0 and below 1");
    // With the widest point in between, the leaf has no width at either end, so a single step
    // would have no area.
    fields.Check(steps > 1 || widest == 0, "steps", "a leaf of one step must be widest at 0");
    return [=](int level, uint64_t) {
        const int count = Reduced(steps, level, widest > 0 ? 2 : 1);
        // The coarsest level has no teeth and is made a little narrower below to make up for them.
        const float notch = level < 2 ? serrate : 0, step = size.x / static_cast<float>(count);
        const auto frame = [&](float t) { return Euler(droop * t, 0, 0); };
        const auto edge = [&](Vec3 rib, float t, float side) {
            // Runs from 0 at the widest point to 1 at either end. With widest 0.4, both t = 0.2
            // and t = 0.7 give 0.5, so the leaf has three quarters of its full width there.
            const float fromWidest = t < widest ? 1 - t / widest : (t - widest) / (1 - widest);
            const float reach = (1 - fromWidest * fromWidest) * size.y / 2 * (1 - (serrate - notch) * 0.3f);
            const Vec3 out{side * std::cos(fold), -std::abs(side) * std::sin(fold), std::abs(side) * notch * 0.45f};
            return Facets::Point{rib + frame(t) * out * reach, t};
        };
        Facets surface{.thin = true};
        Vec3 rib;
        for (int i = 0; i < count; ++i) {
            const float from = Ratio(i, count), to = Ratio(i + 1, count);
            // Each step follows the droop at its middle, so the rib bends evenly from step to
            // step.
            const Vec3 next = rib + frame((from + to) / 2) * Axis::Forward * step;
            // A tooth starts drawn in at its root and reaches full width at its tip. Taking the
            // width slightly before `to` also leaves some at the end of the leaf, where it would
            // be 0.
            const auto root = [&](float side) { return edge(rib, from, side * (1 - notch)); };
            const auto tip = [&](float side) { return edge(next, LerpUnclamped(to, from, notch * 0.4f), side); };
            // A flat leaf without teeth needs one quad per step. Otherwise it is split along the
            // rib, because the two halves may lie in different planes.
            if (fold == 0 && notch == 0) {
                surface.faces.push_back({{root(-1), tip(-1), tip(1), root(1)}, i});
            } else {
                surface.faces.push_back({{{rib, from}, {next, to}, tip(1), root(1)}, i, 0});
                surface.faces.push_back({{{rib, from}, root(-1), tip(-1), {next, to}}, i, 1});
            }
            rib = next;
        }
        return surface;
    };
}

ShapeMaker Sheet(const Json& json, Fields&) {
    const auto rows = Parse<std::vector<std::vector<Vec3>>>(json);
    const auto isRagged = [&](const auto& row) { return row.size() < 2 || row.size() != rows[0].size(); };
    // The row count is tested first, so `rows[0]` is not touched when the list is empty.
    if (rows.size() < 2 || std::ranges::any_of(rows, isRagged)) json.Fail("expected a grid of at least 2 by 2 points");
    return [=](int, uint64_t) {
        Facets surface{.thin = true};
        const int bands = static_cast<int>(rows.size()) - 1, sides = static_cast<int>(rows[0].size()) - 1;
        // `along` goes by row, from 0 in the first to 1 in the last, whatever the positions are.
        const auto point = [&](int row, int column) { return Facets::Point{rows[row][column], Ratio(row, bands)}; };
        for (int i = 0; i < bands; ++i)
            for (int j = 0; j < sides; ++j)
                surface.faces.push_back({{point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)}, i, j});
        return surface;
    };
}

} // namespace

ShapeMaker ReadShape(Fields& part) {
    using Reader = ShapeMaker (*)(const Json&, Fields&);
    static constexpr std::pair<std::string_view, Reader> Readers[] = {
        {"box", Box},   {"ball", Ball}, {"blob", Blob},       {"rock", Rock}, {"cylinder", Cylinder}, {"lathe", Lathe},
        {"tube", Tube}, {"hoop", Hoop}, {"extrude", Extrude}, {"leaf", Leaf}, {"sheet", Sheet}};

    ShapeMaker shape;
    for (const auto& [name, read] : Readers) {
        Json value;
        if (!part.Optional(name, value)) continue;
        // A second shape key fails instead of replacing the first.
        if (shape) value.Fail("a part has one shape; put others in its \"parts\"");
        shape = read(value, part);
    }
    // Returns before the keys below are read, so "taper", "bend" or "rough" without a shape are
    // left for the caller's RejectUnread.
    if (!shape) return {};

    const Vec2 taper = Option(part, "taper", Vec2(1));
    const float bend = Option(part, "bend", 0.0f), rough = Option(part, "rough", 0.0f);
    return [=](int level, uint64_t seed) {
        // Order matters: tapering works along the upright y axis, which bending curls away, and
        // roughening comes last so that the earlier steps see a regular shape.
        Facets surface = shape(level, seed);
        if (taper != Vec2(1)) surface.Taper(taper);
        if (bend != 0) surface.Bend(bend);
        if (rough != 0) surface.Roughen(rough, seed);
        return surface;
    };
}

} // namespace mt
