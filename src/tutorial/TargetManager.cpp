/*
 * Looks up named places for the tutorial and puts up markers, remembering each one so that all can
 * be cleared together. A separate component moves a marker a little every frame.
 */
#include "tutorial/TargetManager.h"

#include "engine/physics/Physics.h"

namespace mt {

void TargetManager::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_targetUnits));
    fields.Required(MT_FIELD(_tutTargetPref));
    fields.Required(MT_FIELD(_tutEffectPrefs));
}

Ref<Node> TargetManager::GetTargetObj(const std::string& name) const {
    const auto unit = _targetUnits.find(name);
    return unit != _targetUnits.end() ? unit->second : nullptr;
}

void TargetManager::CreateTarget(Vec3 pos, const Ref<Node>& parent) {
    const auto put = [&](const TemplatePath& path, Vec3 place) {
        // Placed in the world first and parented after, keeping that pose, so pos is never read as
        // relative to the parent.
        _tutTargetObjects.emplace_back(Instantiate(path, Pose{place}))->SetParent(parent, Keep::WorldPose);
    };
    put(_tutTargetPref, pos);
    if (!parent) return;
    const auto ground = Physics::Raycast({pos, -Axis::Up}, 10, LayerMask::Of({"Ground"}));
    // With no ground within 10 below the marker, the ring lies at the parent's own position.
    put(_tutEffectPrefs, ground ? ground->point : parent->Position());
}

void TargetManager::DeleteAllTargets() {
    for (const Ref<Node>& target : std::exchange(_tutTargetObjects, {}))
        if (target) target->Destroy();
}

void TargetMoverRotator::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_height));
    fields.Optional(MT_FIELD(_speed));
    fields.Optional(MT_FIELD(_heightSpeed));
}

void TargetMoverRotator::OnFrame() {
    // The sine acts as a speed, so the swing is 2 * _height / _heightSpeed: with the defaults 2 *
    // 0.2 / 5 = 0.08 from bottom to top.
    Owner().Move(Axis::Up * static_cast<float>(std::sin(Time::Now() * _heightSpeed)) * _height * Time::Delta());
    Owner().Rotate({0, _speed * Time::Delta(), 0});
}

} // namespace mt
