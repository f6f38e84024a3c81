#pragma once

#include "engine/scene/Scene.h"
#include "rules/world/GlobalMapRegionModule.h"

namespace mt {

struct Island;
struct IslandDeactivateEvent;
struct IslandShowEvent;

/// An island of the world map. Its node is tagged "Island" and has the collider that taps meet; the model is a child.
class AreaIsland : public Component {
public:
    /// The island's id.
    std::string nameKey;

    void Declare(Fields& fields) override;

    const Island& Config() const;
    virtual bool IsRandomIsland() const { return false; }
    /// Where the raft stops.
    Vec3 GetSwimToPoint() const { return (_swimToPoint ? *_swimToPoint : Owner()).Position(); }
    /// From the island to the button that goes ashore.
    Vec3 ButtonOffset() const { return _onIslandIconOffset; }
    /// Whether it is there, in an open region.
    bool CanTravel() const;
    /// Once, when the map starts. An active island has a marker whenever it can be chosen; any other is hidden.
    void SetIsland(bool active);

protected:
    Node& IslandModel() const { return *_islandModel; }

private:
    void SetIslandIcon();

    Areas _region = Areas::FirstRegion;
    Ref<Node> _islandModel;
    Ref<Node> _swimToPoint;
    TemplatePath _onIslandIcon;
    Vec3 _onIslandIconOffsetPos{0};
    Vec3 _onIslandIconOffset{0, 5, 0};
    Ref<Node> _currentOnIslandIcon;
};

/// An island that is there only for a time, and then sinks.
class AreaIslandRandom : public AreaIsland {
public:
    void Declare(Fields& fields) override;
    bool IsRandomIsland() const override { return true; }

private:
    void OnCreate() override { _showPos = IslandModel().LocalPosition(); }
    void OnEnable() override;
    void OnStart() override { Start(ShowIfThere()); }
    void OnDisable() override;

    void OnIslandShow(const IslandShowEvent& event);
    void OnIslandDeactivate(const IslandDeactivateEvent& event);
    bool IsCurrent() const;
    Routine ShowIfThere();
    Routine Sink();

    /// The model's local position, afloat and sunk.
    Vec3 _showPos{0};
    Vec3 _hidePos{0, -2, 0};
};

} // namespace mt
