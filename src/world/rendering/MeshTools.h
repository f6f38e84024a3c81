#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// Turns the mesh on its node inside out, for the renderer and the mesh collider: a shape that holds things in.
class ReverseNormals : public Component {
private:
    void OnCreate() override;
};

/// Merges the renderers of each level of its node's `LodGroup` into one.
class LodOptimizer : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_optimized)); }

    /// Throws when the materials of a level differ.
    void Optimize();

private:
    /// Not the create hook, in which the models below have no meshes yet.
    void OnEnable() override { Optimize(); }

    bool _optimized = false;
};

} // namespace mt
