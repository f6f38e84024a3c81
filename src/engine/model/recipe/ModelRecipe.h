#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/recipe/Shapes.h"
#include "engine/render/Material.h"

namespace mt {

/// How faces are painted. What a part leaves unset it takes from the part above.
struct PartFinish {
    std::optional<SwatchRamp> color;
    /// Colours that take turns from step to step, and from side to side.
    std::optional<SwatchRamp> stripes, staves;
    /// The colour of faces that look up: moss, snow.
    std::optional<Swatch> top;
    /// How much the brightness differs from face to face.
    std::optional<float> vary;
    /// How far normals are bent upwards, so that foliage is lit like the ground it grows from.
    std::optional<float> soften;
    std::optional<bool> smooth;
    /// Whether the shape belongs to the model's collision mesh.
    std::optional<bool> solid;

    void Declare(Fields& fields);
    PartFinish Over(const PartFinish& inherited) const;
};

/// The most by which each copy of a part may differ from the plan, either way.
struct PartJitter {
    Vec3 at, turn;
    float scale = 0, shade = 0;

    void Declare(Fields& fields);
};

/// A shape, another recipe, further parts, or all three: placed, and perhaps repeated. See docs/content.md.
struct RecipePart {
    ShapeMaker shape;
    std::shared_ptr<const RecipePart> used;
    std::vector<RecipePart> parts;

    std::vector<Vec3> at{Vec3()};
    Quat turn;
    Vec3 scale{1};

    int repeat = 1;
    Vec3 step, stepTurn;
    float stepScale = 1;
    int radial = 1;
    float spread = 360, radius = 0;
    /// The axes across which it is mirrored: some of "xyz".
    std::string mirror;
    PartJitter jitter;
    std::optional<uint64_t> seed;

    PartFinish finish;
    Recoloring recolor;
    float sway = 0;
    std::string bone;
    /// A bone made earlier, in whose frame this part is placed and with which it moves.
    std::string on;
    /// The finest and the coarsest level of detail that show it. Without them, small things drop out by themselves.
    std::optional<IVec2> levels;
};

struct ModelRecipe {
    RecipePart root;
    MaterialPtr material;
    /// Where the two coarser levels of detail take over. Without them, that follows from the model's size.
    std::optional<std::array<float, 2>> distances;
    /// How dark the creases get, from 0 to 1.
    float shade = 0.4f;
    /// Whether the ground at y = 0 shades it too.
    bool grounded = false;

    /// Read once and shared. Throws `ContentError`.
    static std::shared_ptr<const ModelRecipe> Load(std::string_view path);
};

} // namespace mt
