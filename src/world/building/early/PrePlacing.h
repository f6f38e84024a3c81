#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"
#include "world/building/BuildUnit.h"

namespace mt {

/// The room that a placed object needs.
class PlaceParameters {
public:
    void Declare(Fields& fields);

    /// Whether the boxes are clear, each set where the placed object stands and turned as it is.
    bool CheckVolume(const Node& placeTrans) const;
    Vec3 GetOffsetPos() const { return _offsetPos; }

private:
    LayerMask _checkLayers;
    /// In the world's axes.
    Vec3 _offsetPos;
    /// Best switched off, so that the placer does not find itself in the way.
    std::vector<Ref<BoxCollider>> _colliders;
};

/// Puts objects on the raft where the player looks, turned with the camera, at a touch on the free part of the screen.
class PrePlacing : public Component {
public:
    void Declare(Fields& fields) override;

    /// 100 where the object has room, else 0.
    float GetStability() const { return _stability; }
    void Build();

private:
    void OnFrame() override;

    TemplatePath _nextPlacingLevel;
    PlaceParameters _place;
    LayerMask _placingLayers;
    float _placeDistance = 30;
    float _stability = 0;
};

/// Tints the placer by whether the object has room.
class PrePlaceColor : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_colorUnits)); }

private:
    void OnLateFrame() override;

    std::vector<PreBuildColorUnit> _colorUnits;
};

} // namespace mt
