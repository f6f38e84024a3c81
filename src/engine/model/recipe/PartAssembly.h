#pragma once

#include "engine/model/ModelData.h"
#include "engine/model/recipe/ModelRecipe.h"

namespace mt {

struct AssemblyOptions {
    int level = 0;
    uint64_t seed = 0;
    Recoloring recolor;
    /// Shapes that measure less than this from corner to corner are left out.
    float smallestShape = 0;
    /// Whether thin shapes need faces on both sides, because the material draws only fronts.
    bool backFaces = true;
};

/// A recipe's parts, put together in the model's space. The bones are the same at every level.
struct PartAssembly {
    Mesh mesh, solid;
    std::vector<ModelData::Bone> bones;
    /// By a vertex's bone number.
    std::vector<Pose> boneFrames{Pose()};
};

PartAssembly Assemble(const RecipePart& root, const AssemblyOptions& options);

} // namespace mt
