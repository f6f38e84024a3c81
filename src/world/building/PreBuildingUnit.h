#pragma once

#include <functional>
#include <optional>

#include "engine/physics/Physics.h"

namespace mt {

/// How a piece is fitted on to an anchor.
struct AnchorFit {
    std::string_view tag;
    /// In the anchor's axes.
    Vec3 offsetPos;
    Vec3 offsetRot;
    int deltaRot = 90;
    /// Turns the piece's back, rather than its front, the way the camera looks.
    bool inverse = false;
    /// Whether the piece would have room in that pose.
    std::function<bool(const Pose&)> isFree;
};

struct AnchoredPose {
    Pose pose;
    Ref<Node> anchor;
};

/// The piece's pose at the free turn of the anchor that best suits the camera.
std::optional<Pose> FitOnAnchor(const Node& anchor, const AnchorFit& fit, float cameraYaw);
/// On the nearest anchor round the point that has a free turn. Only as many colliders as the buffer holds are seen.
std::optional<AnchoredPose> FitOnNearestAnchor(Vec3 point, float radius, LayerMask layers,
                                               std::span<Ref<Collider>> buffer, const AnchorFit& fit, float cameraYaw);

/// Where the preview of a piece goes: on to the nearest free anchor round the spot that the player looks at.
class PreBuildingUnit {
public:
    struct Placement {
        Pose pose;
        bool isAnchored = false;
    };

    void Declare(Fields& fields);

    Placement FindPlacement(const Node& camera);

private:
    /// How the piece sits on one kind of anchor.
    struct BuildParameters {
        std::string _anchorTag = "Anchor";
        /// In the anchor's axes.
        Vec3 _offsetPos;
        Vec3 _offsetRot;

        void Declare(Fields& fields);
    };

    bool CheckVolume(const Pose& pose) const;

    std::vector<BuildParameters> _builds;
    /// What the camera's ray stops at, what anchors are on, and what the piece may not overlap.
    LayerMask _placingLayer, _buildingLayers, _checkLayers;
    /// The room that the piece takes, in its own space.
    Vec3 _volumeCenter, _volumeSize;
    float _buildDistance = 30;
    /// How far from the spot an anchor may be.
    float _buildWidth = 0.25f;
    int _deltaRot = 90;
    bool _inverseRotation = false;
    /// Of a piece that has no anchor.
    Vec3 _rotationOffset;

    /// That of the kind of anchor last looked at.
    std::optional<BuildParameters> _actualBuild;
};

/// Whether a box, given in the space of a pose, is clear. Only the middle `share` of it is tested: by default a tenth
/// on each side does not count, so that things may touch.
bool IsVolumeFree(const Pose& pose, Vec3 center, Vec3 size, LayerMask layers, float share = 0.8f);

} // namespace mt
