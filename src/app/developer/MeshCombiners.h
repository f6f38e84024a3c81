#pragma once

#include "engine/scene/Scene.h"

namespace mt {

// Tools for preparing a model's template by hand: they merge its meshes so that it costs fewer draw calls. The merged
// vertices are in world space and lose their colours, so run them on a template at the origin, unturned and unscaled.
// They throw at the first thing that they cannot merge, and leave what they merged till then switched off.

/// Merges each level of the `LodGroup`s in its subtree into one mesh per level, under a new group of its own.
class LodCombiner : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_optimized)); }
    void Expose(Operations& operations) override { operations.Add("CombineLODS", &LodCombiner::Optimize); }

    /// Does its work once.
    void Optimize();
    /// Merging a subtree without levels is not supported: it throws.
    [[noreturn]] void CombineWithoutLods();

private:
    bool _optimized = false;
};

namespace Zel::MeshCombiner {

/// Merges every mesh renderer in its subtree into one renderer on its own node.
class MeshCombiner : public Component {
public:
    void Expose(Operations& operations) override { operations.Add("CombineMeshes", &MeshCombiner::CombineMeshes); }

    void CombineMeshes();
};

} // namespace Zel::MeshCombiner

} // namespace mt
