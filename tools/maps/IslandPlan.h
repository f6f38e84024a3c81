#pragma once

#include "engine/base/Fields.h"
#include "engine/model/terrain/HeightField.h"

namespace mt {

/// What is to stand on one island, and roughly where: "Islands/Plans/" + its scene. See docs/content.md.
struct IslandPlan {
    /// [x, z, radius]
    using Circle = Vec3;

    /// The objects of a rule are numbered from this many times the rule's place in the list. The scene's own markers
    /// have the numbers below.
    static constexpr int IdsPerRule = 100;

    struct Rule {
        /// A node, chest or creature of the design data.
        std::string id;
        /// Exact places, as [x, z, yaw].
        std::vector<Vec3> at;
        /// How many more to strew.
        int count = 0;
        std::vector<GroundCover> on{GroundCover::Grass};
        /// Above sea level.
        Vec2 height{-Infinity, Infinity};
        std::vector<Circle> within;
        /// The least distance between two of this rule.
        float spacing = 6;
        /// Left out, it never comes back.
        std::optional<int> renewMinutes;
        /// A creature's, when it is not "drop_" + id.
        std::optional<std::string> drop;

        void Declare(Fields& fields) {
            fields.Required("id", id);
            fields.Optional("at", at);
            fields.Optional("count", count);
            fields.Optional("on", on);
            fields.Optional("height", height);
            fields.Optional("within", within);
            fields.Optional("spacing", spacing);
            fields.Optional("renewMinutes", renewMinutes);
            fields.Optional("drop", drop);
            fields.Check(count >= 0 && count + std::ssize(at) <= IdsPerRule, "count", "a rule places at most 100");
        }
    };

    int seed = 0;
    /// Where nothing is strewn.
    std::vector<Circle> keepOut;
    std::vector<Rule> rules;

    void Declare(Fields& fields) {
        fields.Optional("seed", seed);
        fields.Optional("keepOut", keepOut);
        fields.Required("rules", rules);
    }
};

} // namespace mt
