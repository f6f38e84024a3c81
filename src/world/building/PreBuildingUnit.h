#pragma once

#include <optional>

#include "engine/physics/Physics.h"

namespace mt {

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

    std::optional<Pose> FindNearestAnchor(Vec3 point, const BuildParameters& build, float cameraYaw) const;
    /// The piece's pose at the free turn of the anchor that best suits the camera.
    std::optional<Pose> GetOptimalAnchorPose(const Node& anchor, const BuildParameters& build, float cameraYaw) const;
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
    /// Turns the piece's back, rather than its front, the way the camera looks.
    bool _inverseRotation = false;
    /// Of a piece that has no anchor.
    Vec3 _rotationOffset;

    /// That of the kind of anchor last looked at.
    std::optional<BuildParameters> _actualBuild;
};

/// Whether a box, given in the space of a pose, is clear. A tenth on each side does not count, so that things may
/// touch.
bool IsVolumeFree(const Pose& pose, Vec3 center, Vec3 size, LayerMask layers);

} // namespace mt
