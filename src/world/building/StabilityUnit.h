#pragma once

#include "engine/scene/Node.h"

namespace mt {

/// Whatever a piece can rest on. It sits on the node that has the collider.
class AbstractStability : public Component {
public:
    virtual float GetStability() const = 0;
};

/// The ground of the building site.
class FoundationStability : public AbstractStability {
public:
    float GetStability() const override { return 100; }
};

/// How firmly a piece stands: as its best support does, times a gain. A piece lies below that support in the scene.
class StabilityUnit {
public:
    void Declare(Fields& fields);

    float GetStability() const { return _stability; }
    void SetStability(float value) { _stability = value; }
    bool IsStable() const { return _stability > _minStability; }
    /// The support that the last calculation found.
    const Ref<Node>& GetParent() const { return _parentTrans; }
    void SetNullParent() { _parentTrans = {}; }

    /// Feels for supports from where the piece stands, and hangs it below the best. What the piece itself carries is
    /// no support to it.
    void CalculateStability(Node& piece);

private:
    /// A short ray, in the piece's space.
    struct Contact {
        Vec3 at;
        Vec3 towards = -Axis::Up;

        void Declare(Fields& fields);
    };

    float _minStability = 15;
    float _stabilityGain = 0.5f;
    float _rayLength = 0.25f;
    LayerMask _buildingLayers;
    std::vector<Contact> _contacts;

    float _stability = 0;
    Ref<Node> _parentTrans;
};

} // namespace mt
