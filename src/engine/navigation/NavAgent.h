#pragma once

#include <optional>

#include "engine/scene/Node.h"

namespace mt {

class NavCrowd;
class NavMesh;

/// Walks its node over the scene's surface to a destination, round cut-outs and other agents. Others may move the node
/// too: the agent carries on from wherever it finds itself.
class NavAgent : public Component {
public:
    void Declare(Fields& fields) override;

    /// Follows a node. When that is destroyed or taken away, the agent goes on to where it last was.
    void SetTarget(const Ref<Node>& target) { _target = target; }
    const Ref<Node>& Target() const { return _target; }
    /// Takes the place of any target.
    void SetDestination(Vec3 destination);

    /// What it is steering for; zero while it stands.
    Vec3 DesiredVelocity() const { return _desiredVelocity; }
    /// What came of that.
    Vec3 Velocity() const { return _velocity; }

    bool CanMove = true;
    float MaxSpeed = 3;
    /// The share of a turn that it makes in a second: `Slerp(now, wanted, Time::Delta() * RotationSpeed)`.
    float RotationSpeed = 8;
    float Radius = 0.5f;
    float StoppingDistance = 0.2f;
    bool AvoidsOthers = true;
    /// When off, moving is left to the owner: by `DesiredVelocity`, through a character controller for instance.
    bool MovesNode = true;
    bool TurnsNode = true;

private:
    friend class NavWorld;

    void OnEnable() override;
    void OnDisable() override;
    void Steer(NavCrowd& crowd);
    void Follow(const NavCrowd& crowd, const NavMesh& mesh, float seconds);

    Ref<Node> _target;
    std::optional<Vec3> _destination;
    std::optional<Vec3> _lastPosition;
    Vec3 _desiredVelocity;
    Vec3 _velocity;
};

} // namespace mt
