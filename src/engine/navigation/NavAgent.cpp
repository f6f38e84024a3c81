/*
 * Steers an agent through the crowd and carries the result over to its node. Steer hands in the
 * position and destination, and Follow later reads the outcome, moves and turns the node, and
 * measures the velocity really reached.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/navigation/NavWorld.h"

namespace mt {

void NavAgent::Declare(Fields& fields) {
    fields.Optional("target", _target);
    fields.Optional("canMove", CanMove);
    fields.Optional("maxSpeed", MaxSpeed);
    fields.Optional("rotationSpeed", RotationSpeed);
    fields.Optional("radius", Radius);
    fields.Optional("stoppingDistance", StoppingDistance);
    fields.Optional("avoidsOthers", AvoidsOthers);
    fields.Optional("movesNode", MovesNode);
    fields.Optional("turnsNode", TurnsNode);
    fields.Check(Radius > 0, "radius", "must be above 0");
}

void NavAgent::SetDestination(Vec3 destination) {
    // Otherwise the next Steer would overwrite the destination with the target's position.
    _target = {};
    _destination = destination;
}

void NavAgent::OnEnable() { NavWorld::Get().Add(*this); }

void NavAgent::OnDisable() {
    NavWorld::Get().Remove(*this);
    // A target outlasts being disabled, but a plain destination has to be set again.
    _destination = _lastPosition = std::nullopt;
    _desiredVelocity = _velocity = {};
}

void NavAgent::Steer(NavCrowd& crowd) {
    if (_target) _destination = _target->Position();
    crowd.Steer(this,
                {Owner().Position(), _destination, CanMove ? MaxSpeed : 0, Radius, StoppingDistance, AvoidsOthers});
}

void NavAgent::Follow(const NavCrowd& crowd, const NavMesh& mesh, float seconds) {
    const auto outcome = crowd.OutcomeOf(this);
    // When others move the node, the last position seen here is what their movement is measured
    // from.
    const Vec3 before = MovesNode ? Owner().Position() : _lastPosition.value_or(Owner().Position());
    if (outcome && MovesNode) {
        const Vec3 ground = mesh.Grid().OnGround({outcome->position.x, before.y, outcome->position.z});
        // One that starts off the surface hurries onto it, and does not jump.
        Owner().SetPosition(MoveTowards(before, ground, 2 * MaxSpeed * seconds));
    }
    _lastPosition = Owner().Position();
    // Divides by the time step, which must therefore be above zero.
    _velocity = (*_lastPosition - before) / seconds;
    _desiredVelocity = outcome ? outcome->desiredVelocity : Vec3(0);

    // At very low speeds the heading is kept, as the direction means little there.
    if (TurnsNode && glm::length(_desiredVelocity) > 0.05f)
        Owner().SetRotation(Slerp(Owner().Rotation(), LookRotation(Flat(_desiredVelocity)), seconds * RotationSpeed));
}

} // namespace mt
