#pragma once

#include <optional>

#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"

namespace mt {

struct AnchorFit;
class Building;

/// How an earlier piece sits on one kind of anchor, and the room that it needs there.
class BuildParameters {
public:
    void Declare(Fields& fields);

    bool CheckAnchor(const Node& anchor) const { return anchor.HasTag(_anchorTag); }
    /// Whether the piece would have room in that pose. Its boxes are tested whole, so that pieces may not touch.
    bool CheckVolume(const Node& piece, const Pose& pose) const;
    AnchorFit Fit(const Node& piece, int deltaRot) const;

private:
    std::string _anchorTag = "Anchor";
    LayerMask _checkLayers;
    /// In the anchor's axes.
    Vec3 _offsetPos;
    Vec3 _offsetRot;
    /// Best switched off, so that the preview does not find itself in the way.
    std::vector<Ref<BoxCollider>> _colliders;
};

/// The preview of an earlier piece. It goes where the player looks, snaps on to the nearest free anchor, and is built
/// where it stands when "Build" is let go, if it would stand firmly enough there.
class PreBuilding : public Component {
public:
    void Declare(Fields& fields) override;

    void Build();

private:
    void OnFrame() override;
    Routine SettleAfterFrame(Ref<Node> piece);

    TemplatePath _nextBuildingLevel;
    std::vector<BuildParameters> _builds;
    /// Where anchors are.
    LayerMask _buildingLayers;
    float _buildDistance = 30;
    /// How far from the spot an anchor may be.
    float _buildWidth = 0.25f;
    int _deltaRot = 90;

    /// What the anchor that the preview sits on belongs to.
    Ref<Node> _parentTransform;
    std::optional<size_t> _actualBuild;
};

/// The earlier structures tab: a toggle for each piece, whose preview comes a frame after it is chosen. Nothing is paid
/// for, and nothing saved.
class BuildingManager : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_defaultPath)); }
    void Expose(Operations& operations) override;

    void GetFound(bool state) { GetAfterFrame(state, "FoundWoodPreBuild"); }
    void GetColumn(bool state) { GetAfterFrame(state, "ColumnWoodPreBuild"); }
    void GetStair(bool state) { GetAfterFrame(state, "StairWoodPreBuild"); }
    void GetWall(bool state) { GetAfterFrame(state, "WallFabrickPreBuild"); }
    void GetWallWindow(bool state) { GetAfterFrame(state, "WallFabrickWindowPreBuild"); }
    void GetWallDoor(bool state) { GetAfterFrame(state, "WallFabrickDoorPreBuild"); }
    void GetHalfWall(bool state) { GetAfterFrame(state, "HalfWallFabrickPreBuild"); }
    /// Off takes the preview away at once.
    void GetAfterFrame(bool state, std::string name);
    /// Brings back the previews of the toggles that are on.
    void SetStartBuild();
    void RemoveAll();
    /// Nothing when there is no such template.
    void InstantiateObject(std::string_view name);

private:
    void OnEnable() override { SetStartBuild(); }
    void OnDisable() override { RemoveAll(); }
    Routine AfterFrame(std::string name);

    std::string _defaultPath = "Builds/PreBuilds/";
    Ref<Node> _actualObject;
};

/// The earlier build button. It knows the scene's building site.
/// Kept for content to carry; nothing in the game places it.
class Buildbutton : public Component {
private:
    void OnStart() override;

    Ref<Building> _builder;
};

} // namespace mt
