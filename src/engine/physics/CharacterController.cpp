/*
 * Walks an upright capsule through the collision world and reports what it touches. Move cuts a
 * motion into strides, gathers the solid pieces near each one, lets a CapsuleMover find how far
 * the capsule gets, and moves the node by the sum. Apart from that, the Contacts stage compares
 * what is touched now with what was touched last time and tells the components on both nodes what
 * began, lasts or ended. Both paths sort out candidates through Meets.
 */
#include "engine/physics/CharacterController.h"

#include "engine/base/Global.h"
#include "engine/physics/CollisionWorld.h"

namespace mt {
namespace {

/// What a character has stopped at is still touched from this far.
constexpr float ContactReach = 0.01f;
// Bounds the work of one Move. With the default hull radius of 0.5 + 0.08 = 0.58 at scale 1,
// strides stay within 0.29 up to about 74 units; beyond that they grow longer instead of more
// numerous.
constexpr int MaxStrides = 256;

Global<bool> ReportingTrigger;

bool Contains(const std::vector<Ref<Collider>>& colliders, const Ref<Collider>& collider) {
    return std::ranges::find(colliders, collider) != colliders.end();
}

bool IsCharacter(const Collider& collider) { return dynamic_cast<const CharacterController*>(&collider) != nullptr; }

} // namespace

// With the default height of 2 and skin of 0.08 the centre lies at 1.08, so the bare capsule ends
// 0.08 above the node and its skin reaches down to it.
CharacterController::CharacterController() { SetCenter({0, Height() / 2 + _skinWidth, 0}); }

void CharacterController::Declare(Fields& fields) {
    CapsuleCollider::Declare(fields);
    fields.Optional("slopeLimit", _slopeLimit);
    fields.Optional("stepHeight", _stepHeight);
    fields.Optional("skinWidth", _skinWidth);
    fields.Optional("collidesWith", _collidesWith);
    fields.Check(_slopeLimit >= 0 && _slopeLimit < 90, "slopeLimit", "must be from 0 to below 90");
}

void CharacterController::OnEnable() {
    CapsuleCollider::OnEnable();
    // It goes on listening while it is off, so that its contacts end.
    Frame::On(Stage::Contacts).Remove(this);
    // Since the earlier entry is removed first, enabling again leaves one listener instead of two.
    Frame::On(Stage::Contacts).Add(this, &CharacterController::ReportContacts);
}

void CharacterController::Move(Vec3 motion) {
    if (!IsLive()) return;
    if (!std::isfinite(glm::length(motion))) throw Error("{} cannot move by what is not a number", Owner().Path());
    const Capsule start = Hull();
    // A stride covers at most half the radius: 1 unit at radius 0.58 gives 1 / 0.29 = 3.4, so 4
    // strides. The lower bound of 1 lets even a zero motion refresh _grounded.
    const int strides = std::clamp(CeilToInt(glm::length(Flat(motion)) / (start.radius / 2)), 1, MaxStrides);
    const Vec3 stride = motion / static_cast<float>(strides);
    Vec3 moved(0);
    for (int i = 0; i < strides; ++i) {
        // The node stays put until the loop is over, so each hull is the starting one shifted by
        // what was achieved so far.
        const Capsule hull = start.Moved(moved);
        GatherObstacles(hull, CapsuleMover::Reach(stride, hull.radius, _slopeLimit, _stepHeight));
        CapsuleMover mover(hull, _slopeLimit, _stepHeight, _obstacles);
        moved += mover.Move(stride);
        _grounded = mover.IsGrounded();
    }
    if (moved != Vec3(0)) Owner().Move(moved);
}

bool CharacterController::InTriggerContact() { return *ReportingTrigger; }

// The identity rotation keeps the capsule upright however the node is turned. Skin and margin are
// added after scaling, so they are world distances.
Capsule CharacterController::Hull(float margin) const {
    Capsule hull = WorldCapsule(Quat());
    hull.radius += _skinWidth + margin;
    return hull;
}

// The character is itself a collider in the collision world, so its own node has to be told apart
// from what can stop it.
bool CharacterController::Meets(const Collider& other) const {
    return _collidesWith.Has(other.Owner().GetLayer()) && !other.Owner().IsInside(Owner());
}

void CharacterController::GatherObstacles(const Capsule& hull, Vec3 reach) {
    const Bounds area = BoundsOf(hull).Grown(reach);
    _obstacles.clear();
    for (Collider* other : CollisionWorld::Get().Near(area, _collidesWith)) {
        if (other->IsTrigger() || !Meets(*other)) continue;
        _pieces.clear();
        other->Shape().Collect(area, _pieces);
        const bool isScenery = !IsCharacter(*other);
        for (const Convex& piece : _pieces) {
            const auto* triangle = std::get_if<Triangle>(&piece);
            // A triangle is dropped only when it faces neither end of the capsule's axis; other
            // kinds of piece are always kept.
            if (!triangle || triangle->Faces(hull.a) || triangle->Faces(hull.b))
                _obstacles.push_back({piece, isScenery});
        }
    }
}

// Unlike GatherObstacles this lets triggers through. While the controller is off the list is
// empty, which makes ReportContacts end all that was touched before.
std::vector<Ref<Collider>> CharacterController::FindTouched() {
    std::vector<Ref<Collider>> touched;
    if (!IsLive()) return touched;
    const Capsule hull = Hull(ContactReach);
    const Bounds area = BoundsOf(hull);
    for (Collider* other : CollisionWorld::Get().Near(area, _collidesWith)) {
        if (!Meets(*other)) continue;
        // Two characters have one contact between them, kept by whoever found it first.
        const auto* character = dynamic_cast<const CharacterController*>(other);
        if (character && Contains(character->_touched, *this)) continue;
        _pieces.clear();
        other->Shape().Collect(area, _pieces);
        if (std::ranges::any_of(_pieces, [&](const Convex& piece) { return Overlaps(hull, piece); }))
            touched.emplace_back(other);
    }
    return touched;
}

void CharacterController::ReportContacts() {
    // If A and B were touched before and B and C are now, A is reported as ended first, then B as
    // lasting and C as begun.
    const std::vector<Ref<Collider>> before = std::exchange(_touched, FindTouched());
    for (const Ref<Collider>& other : before)
        if (!Contains(_touched, other)) ReportContact(Contact::Ended, other);
    for (const Ref<Collider>& other : _touched)
        ReportContact(Contains(before, other) ? Contact::Lasts : Contact::Began, other);
}

void CharacterController::ReportContact(Contact contact, const Ref<Collider>& other) {
    // Hooks run between reports and may destroy either side, so both are checked anew for each
    // one.
    if (!other || !IsAlive()) return;
    *ReportingTrigger = IsTrigger() || other->IsTrigger();
    for (const Ref<Component>& component : other->Owner().GetAll<Component>()) component->Report(contact, *this);
    for (const Ref<Component>& component : Owner().GetAll<Component>()) component->Report(contact, *other);
}

} // namespace mt
