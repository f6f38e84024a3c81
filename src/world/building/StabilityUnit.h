#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Node.h"

namespace mt {

/// Whatever a piece can rest on. It sits on the node that has the collider.
class AbstractStability : public Component {
public:
    virtual float GetStability() const = 0;
    /// Feels for its support afresh. The ground has none to feel for.
    virtual void CalculateStability() {}
};

/// The ground of the building site.
class FoundationStability : public AbstractStability {
public:
    float GetStability() const override { return 100; }
};

/// How firmly a piece stands: as its best support does, times a gain. A piece lies below that support in the scene.
class StabilityUnit {
public:
    struct Support {
        Ref<Node> node;
        float stability = 0;
    };

    /// Its fields go among those of the one that holds it.
    void Declare(Fields& fields);

    float GetStability() const { return _stability; }
    void SetStability(float value) { _stability = value; }
    float GetMinStability() const { return _minStability; }
    float GetStabilityGain() const { return _stabilityGain; }
    bool IsStable() const { return _stability > _minStability; }
    /// The support that the last calculation found.
    const Ref<Node>& GetParent() const { return _parentTrans; }
    void SetNullParent() { _parentTrans = {}; }

    /// Feels for supports from where the piece stands, and hangs it below the best. What the piece itself carries is
    /// no support to it.
    void CalculateStability(Node& piece);
    /// The firmest support that the piece's contacts touch, as `rate` tells the firmness of a node: none for what is
    /// no support. Of two alike, the one felt later.
    Support FindSupport(const Node& piece, const std::function<std::optional<float>(const Node&)>& rate) const;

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
