/*
 * Finds the pose for a piece's preview from what the camera looks at. FindPlacement casts a ray,
 * picks the parameters by the tag of the node hit, and packs them into an AnchorFit.
 * FitOnNearestAnchor then goes through the colliders round the spot and has FitOnAnchor choose a
 * turn on each candidate, which asks back through isFree whether the piece has room. The free
 * functions keep no state, so other previews can use them with a fit of their own.
 */
#include "world/building/PreBuildingUnit.h"

namespace mt {

bool IsVolumeFree(const Pose& pose, Vec3 center, Vec3 size, LayerMask layers, float share) {
    // The box takes half extents, hence the division by two. A size of 2 with a share of 0.8 gives
    // 0.8 each way from the centre, leaving 0.2 untested on each side.
    return Physics::IsFree({pose.position + pose.rotation * center, size * (share / 2), pose.rotation}, layers);
}

std::optional<Pose> FitOnAnchor(const Node& anchor, const AnchorFit& fit, float cameraYaw) {
    std::optional<Pose> best;
    float least = Infinity;
    // The step must be positive or the loop would not advance, which is why Declare checks
    // _deltaRot. A step of 90 tries 0, 90, 180 and 270.
    for (int step = 0; step < 360; step += fit.deltaRot) {
        const Vec3 angles = anchor.Angles() + Vec3(0, step, 0);
        const Pose pose{anchor.Position() + Euler(angles) * fit.offsetPos, Euler(angles + fit.offsetRot)};
        const float away = std::abs(DeltaAngle(angles.y, cameraYaw));
        // With the anchor at 0, the camera at 100 and steps of 90, the turns lie 100, 10, 80 and
        // 170 degrees away. Normally 90 wins; inverse negates the values, so 270 does.
        const float misfit = fit.inverse ? -away : away;
        // The room is tested last, so the physics query runs only for a turn that would beat the
        // best so far.
        if (misfit >= least || !fit.isFree(pose)) continue;
        best = pose;
        least = misfit;
    }
    return best;
}

std::optional<AnchoredPose> FitOnNearestAnchor(Vec3 point, float radius, LayerMask layers,
                                               std::span<Ref<Collider>> buffer, const AnchorFit& fit, float cameraYaw) {
    std::optional<AnchoredPose> best;
    float nearest = Infinity;
    for (const auto& collider : Physics::OverlapSphere(point, radius, buffer, layers)) {
        Node& anchor = collider->Owner();
        const float distance = glm::distance(anchor.Position(), point);
        if (!anchor.HasTag(fit.tag) || distance >= nearest) continue;
        if (const auto pose = FitOnAnchor(anchor, fit, cameraYaw)) {
            best = {*pose, anchor};
            // Set only once a pose was found, so a nearer anchor with no free turn does not shut
            // out one farther away.
            nearest = distance;
        }
    }
    return best;
}

void PreBuildingUnit::BuildParameters::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_anchorTag));
    fields.Optional(MT_FIELD(_offsetPos));
    fields.Optional(MT_FIELD(_offsetRot));
}

void PreBuildingUnit::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_builds));
    fields.Required(MT_FIELD(_placingLayer));
    fields.Required(MT_FIELD(_buildingLayers));
    fields.Required(MT_FIELD(_checkLayers));
    fields.Required(MT_FIELD(_volumeCenter));
    fields.Required(MT_FIELD(_volumeSize));
    fields.Optional(MT_FIELD(_buildDistance));
    fields.Optional(MT_FIELD(_buildWidth));
    fields.Optional(MT_FIELD(_deltaRot));
    fields.Check(_deltaRot > 0, "_deltaRot", "must be positive");
    fields.Optional(MT_FIELD(_inverseRotation));
    fields.Optional(MT_FIELD(_rotationOffset));
}

PreBuildingUnit::Placement PreBuildingUnit::FindPlacement(const Node& camera) {
    const Ray ray{camera.Position(), camera.Forward()};
    const float yaw = camera.Angles().y;
    const Quat loose = Euler(Vec3(0, yaw, 0) + _rotationOffset);
    const auto hit = Physics::Raycast(ray, _buildDistance, _placingLayer);
    if (!hit) return {{ray.At(_buildDistance), loose}};

    const auto build = std::ranges::find(_builds, hit->node->Tag(), &BuildParameters::_anchorTag);
    // A node with an unknown tag leaves the last choice in place, so the piece can still snap when
    // the ray strikes something beside an anchor.
    if (build != _builds.end()) _actualBuild = *build;
    if (_actualBuild) {
        const AnchorFit fit{_actualBuild->_anchorTag, _actualBuild->_offsetPos,
                            _actualBuild->_offsetRot, _deltaRot,
                            _inverseRotation,         [this](const Pose& pose) { return CheckVolume(pose); }};
        std::array<Ref<Collider>, 25> buffer;
        if (const auto found = FitOnNearestAnchor(hit->point, _buildWidth, _buildingLayers, buffer, fit, yaw))
            return {found->pose, true};
    }
    return {{hit->point, loose}};
}

bool PreBuildingUnit::CheckVolume(const Pose& pose) const {
    return IsVolumeFree(pose, _volumeCenter, _volumeSize, _checkLayers);
}

} // namespace mt
