#pragma once

#include "engine/model/ModelData.h"
#include "engine/model/terrain/HeightField.h"
#include "engine/scene/Component.h"

namespace mt {

class SmoothNoise;

/// Strews scenery over the terrain on its own node, the same way every time. The copies have no nodes: there is one
/// renderer for each model, and one collider for all that is solid. See docs/content.md.
class Scatter : public Component {
public:
    /// A circle on the terrain's map; in content, [x, z, radius].
    using Circle = Vec3;

    struct Rule {
        std::vector<ModelPath> models;
        /// The mean distance between neighbours, where the rule lets anything grow.
        float spacing = 0;
        std::vector<GroundCover> on{GroundCover::Grass};
        /// Ranges: above sea level, in degrees, and as a factor.
        Vec2 height{-Infinity, Infinity}, slope{0, 90}, scale{0.8f, 1.2f};
        /// The share of the ground that its patches cover, and about how wide they are. Rules with patches of one size
        /// grow together.
        float cover = 1, patchSize = 20;
        /// When there are any, it grows only in these.
        std::vector<Circle> within;
        /// Grows on the mown places too.
        bool low = false;
        /// From 0 for upright to 1 for square to the slope.
        float align = 0;
        float sink = 0;
        float drawDistance = Infinity;
        bool castsShadows = true, shapesShore = false, solid = false;
        /// Grass and the like, which may grow where everything else is kept out.
        bool anywhere = false;

        void Declare(Fields& fields);
        bool operator==(const Rule&) const = default;
    };

    /// The places of the copies: for each rule in turn, for each of its models.
    using Places = std::vector<std::vector<std::vector<Mat4>>>;

    /// All that decides where the copies go, on a given height field.
    struct Layout {
        int seed = 0;
        /// Null drops a rule that came with another template.
        OrderedMap<std::string, std::optional<Rule>> rules;
        std::vector<Circle> keepOut;
        /// Where even grass is kept out, so that nothing pokes through a floor.
        std::vector<Circle> mown;

        /// Reads nothing but its arguments, so any thread may call it.
        Places Strew(const HeightField& field) const;
        bool operator==(const Layout&) const = default;

    private:
        /// A copy that a rule places in a cell of its own, before the solid ones are kept apart.
        struct Candidate {
            Vec2 point;
            uint32_t model;
            Mat4 place;
        };
        static IVec2 CellsOf(const Rule& rule, const HeightField& field);
        /// What the rule places in the rows from `firstRow` up to `endRow`, row by row.
        std::vector<Candidate> Candidates(const Rule& rule, const HeightField& field, const SmoothNoise& patches,
                                          uint64_t seed, int firstRow, int endRow) const;
    };

    void Declare(Fields& fields) override;
    const Layout& GetLayout() const { return _layout; }

private:
    void OnCreate() override;

    Layout _layout;
};

} // namespace mt
