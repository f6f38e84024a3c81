#pragma once

#include "engine/model/terrain/HeightField.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace mt {

/// An island: drawn in chunks below its node, with a mesh collider on it. The node's position is sea level and the
/// origin of the shape's map; it must not be turned or scaled.
class Terrain : public Component {
public:
    void Declare(Fields& fields) override;

    /// The ground straight above or below a point of the world. It may be asked before the create hook has run.
    GroundPoint GroundAt(Vec3 point) const;
    float HeightAt(Vec3 point) const { return GroundAt(point).position.y; }

    /// Relative to the node.
    const HeightField& Field() const;

private:
    void OnCreate() override;

    TerrainShape _shape;
    MaterialPtr _material = Material::Load("Materials/Terrain");
    mutable std::optional<HeightField> _field;
};

/// Stands its node on the scene's terrain when it is created; in a template, `"onGround": 0`.
class OnGround : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;

    /// Negative sinks it in.
    float _height = 0;
    /// Also tilts it to lie flat on the slope.
    bool _align = false;
};

} // namespace mt
