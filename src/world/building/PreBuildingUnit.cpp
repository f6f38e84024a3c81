#include "world/building/PreBuildingUnit.h"

namespace mt {

bool IsVolumeFree(const Pose& pose, Vec3 center, Vec3 size, LayerMask layers) {
    return Physics::IsFree({pose.position + pose.rotation * center, size * 0.4f, pose.rotation}, layers);
}

void PreBuildingUnit::BuildParameters::Declare(Fields& fields) {
    fields.Optional("_anchorTag", _anchorTag);
    fields.Optional("_offsetPos", _offsetPos);
    fields.Optional("_offsetRot", _offsetRot);
}

void PreBuildingUnit::Declare(Fields& fields) {
    fields.Required("_builds", _builds);
    fields.Required("_placingLayer", _placingLayer);
    fields.Required("_buildingLayers", _buildingLayers);
    fields.Required("_checkLayers", _checkLayers);
    fields.Required("_volumeCenter", _volumeCenter);
    fields.Required("_volumeSize", _volumeSize);
    fields.Optional("_buildDistance", _buildDistance);
    fields.Optional("_buildWidth", _buildWidth);
    fields.Optional("_deltaRot", _deltaRot);
    fields.Check(_deltaRot > 0, "_deltaRot", "must be positive");
    fields.Optional("_inverseRotation", _inverseRotation);
    fields.Optional("_rotationOffset", _rotationOffset);
}

PreBuildingUnit::Placement PreBuildingUnit::FindPlacement(const Node& camera) {
    const Ray ray{camera.Position(), camera.Forward()};
    const float yaw = camera.Angles().y;
    const Quat loose = Euler(Vec3(0, yaw, 0) + _rotationOffset);
    const auto hit = Physics::Raycast(ray, _buildDistance, _placingLayer);
    if (!hit) return {{ray.At(_buildDistance), loose}};

    const auto build = std::ranges::find(_builds, hit->node->Tag(), &BuildParameters::_anchorTag);
    if (build != _builds.end()) _actualBuild = *build;
    if (_actualBuild)
        if (const auto pose = FindNearestAnchor(hit->point, *_actualBuild, yaw)) return {*pose, true};
    return {{hit->point, loose}};
}

std::optional<Pose> PreBuildingUnit::FindNearestAnchor(Vec3 point, const BuildParameters& build,
                                                       float cameraYaw) const {
    std::optional<Pose> best;
    float nearest = Infinity;
    std::array<Ref<Collider>, 25> buffer;
    for (const auto& collider : Physics::OverlapSphere(point, _buildWidth, buffer, _buildingLayers)) {
        const Node& anchor = collider->Owner();
        const float distance = glm::distance(anchor.Position(), point);
        if (!anchor.HasTag(build._anchorTag) || distance >= nearest) continue;
        if (const auto pose = GetOptimalAnchorPose(anchor, build, cameraYaw)) {
            best = pose;
            nearest = distance;
        }
    }
    return best;
}

std::optional<Pose> PreBuildingUnit::GetOptimalAnchorPose(const Node& anchor, const BuildParameters& build,
                                                          float cameraYaw) const {
    std::optional<Pose> best;
    float least = Infinity;
    for (int step = 0; step < 360; step += _deltaRot) {
        const Vec3 angles = anchor.Angles() + Vec3(0, step, 0);
        const Pose pose{anchor.Position() + Euler(angles) * build._offsetPos, Euler(angles + build._offsetRot)};
        const float away = std::abs(DeltaAngle(angles.y, cameraYaw));
        const float misfit = _inverseRotation ? -away : away;
        if (misfit >= least || !CheckVolume(pose)) continue;
        best = pose;
        least = misfit;
    }
    return best;
}

bool PreBuildingUnit::CheckVolume(const Pose& pose) const {
    return IsVolumeFree(pose, _volumeCenter, _volumeSize, _checkLayers);
}

} // namespace mt
