#pragma once

#include <vector>

#include "engine/model/recipe/Paint.h"

namespace mt {

/// Points on the map, as (x, z), joined by a smooth curve. A single point will do.
struct MapLine {
    std::vector<Vec2> points;

    bool operator==(const MapLine&) const = default;
};

void Read(const Json& json, MapLine& line);

/// The few numbers that an island is made from. Heights count from sea level. See docs/content.md.
struct TerrainShape {
    /// A hill round a point, or a ridge along a line. With a negative height it is a hollow.
    struct Hill {
        MapLine at;
        float radius = 0, height = 0;
        /// The share of the radius that is level top. Near 1, the sides are cliffs.
        float flat = 0;
        /// From 0 for a smooth dome to 1 for crags.
        float rugged = 0.3f;

        void Declare(Fields& fields);
        bool operator==(const Hill&) const = default;
    };

    /// A round place that is exactly level.
    struct Site {
        Vec2 at;
        float radius = 0, height = 0;
        /// How far out the ground eases towards it.
        float blend = 10;

        void Declare(Fields& fields);
        bool operator==(const Site&) const = default;
    };

    /// Ground worn bare.
    struct Path {
        MapLine at;
        float width = 3;

        void Declare(Fields& fields);
        bool operator==(const Path&) const = default;
    };

    struct Colors {
        /// From the sea floor up to the waterline, and from there to the top of the beach.
        SwatchRamp seabed, sand;
        /// In patches.
        SwatchRamp grass;
        /// In strata.
        SwatchRamp rock;
        Swatch path;

        void Declare(Fields& fields);
        bool operator==(const Colors&) const = default;
    };

    /// The waterline, all the way round.
    std::vector<Vec2> coast;
    int seed = 0;
    /// The distance between the mesh's vertices.
    float cell = 2;
    float beachWidth = 16, beachHeight = 1.6f;
    /// How much the land goes on rising behind the beach, and how much it rolls.
    float inlandHeight = 1.5f, bumps = 0.8f;
    /// The sea floor sinks to `depth` over the width of the shelf.
    float shelfWidth = 45, depth = 6;
    /// Ground steeper than this many degrees is rock.
    float rockSlope = 38;
    std::vector<Hill> hills;
    std::vector<Site> sites;
    std::vector<Path> paths;
    Colors colors;

    void Declare(Fields& fields);
    bool operator==(const TerrainShape&) const = default;
};

} // namespace mt
