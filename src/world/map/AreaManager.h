#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Singleton.h"
#include "rules/world/GlobalMapRegionModule.h"

namespace mt {

struct IslandReachedEvent;

/// One region of the world map.
struct AreaModel {
    void Declare(Fields& fields);

    Areas AreaName = Areas::Default;
    /// In content, whether it is open in a new game.
    bool AreaEnabled = false;
    /// The island whose arrival opens it.
    std::string NeededLighthouse;
    float MinX = 0, MaxX = 0, MinZ = 0, MaxZ = 0;
    /// Where the camera glides when it opens.
    Vec3 LookPoint{0};
    /// Its cover, whose "_blend" is 1 while the region is closed and 0 once it is open.
    MaterialPtr _regionMaterial;
};

/// Opens the regions as the raft reaches their lighthouses, and knows where the camera may roam.
class AreaManager : public SceneSingleton<AreaManager> {
public:
    void Declare(Fields& fields) override;

    /// The nearest point of the open sea.
    Vec3 GetClampedVector3(Vec3 position) const { return glm::clamp(position, _moveArea.min, _moveArea.max); }
    /// Whether the point is over the open sea, or its margin.
    bool CanMoveCam(Vec3 camPos) const;

private:
    void OnStart() override;
    void OnIslandReached(const IslandReachedEvent& event);
    Routine EnableArea(AreaModel* area);
    void ShowAreas();

    std::vector<AreaModel> _areas;
    Bounds _moveArea{Vec3(0), Vec3(0)};
    float _camMoveDelta = 10;
};

} // namespace mt
