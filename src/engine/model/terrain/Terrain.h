#pragma once

#include "engine/model/terrain/HeightField.h"
#include "engine/model/terrain/Scatter.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace mt {

struct Groundwork;

/// An island: drawn in chunks below its node, with a mesh collider on it. The node's position is sea level and the
/// origin of the shape's map; it must not be turned or scaled.
class Terrain : public Component {
public:
    /// Each coarser level of a chunk: which posts it keeps, and from how many cells away it shows.
    static constexpr std::pair<int, float> CoarseLevels[] = {{2, 6}, {4, 32}};

    Terrain();
    ~Terrain() override;
    void Declare(Fields& fields) override;

    /// The ground straight above or below a point of the world. It may be asked before the create hook has run.
    GroundPoint GroundAt(Vec3 point) const;
    float HeightAt(Vec3 point) const { return GroundAt(point).position.y; }

    /// Relative to the node.
    const HeightField& Field() const;
    const TerrainShape& Shape() const { return _shape; }
    /// What the scatter on its node strews: made ahead with the rest if the layout is the same, or now.
    Scatter::Places Strewn(const Scatter::Layout& layout) const;

private:
    void OnCreate() override;
    /// Taken from what was prepared for this shape, or begun here with the field alone.
    Groundwork& Ground() const;

    TerrainShape _shape;
    MaterialPtr _material = Material::Load("Materials/Terrain");
    mutable std::unique_ptr<Groundwork> _ground;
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
