#pragma once

#include "IslandPlan.h"
#include "engine/base/Random.h"
#include "engine/model/terrain/Terrain.h"
#include "rules/design/IslandMap.h"

namespace mt {

/// Lays a plan out on the open scene: on the ground, clear of the scenery and of one another, and within a walk of the
/// spawn point. The same plan and scene always give the same map.
class Surveyor : public Tracked {
public:
    explicit Surveyor(IslandPlan plan);

    /// Throws when a rule finds too little room, or an exact place cannot be walked to.
    IslandMap LayOut();

private:
    void Strew(const IslandPlan::Rule& rule, int firstId);
    bool Suits(const IslandPlan::Rule& rule, const GroundPoint& ground) const;
    bool CanWalkTo(Vec3 point);
    void Place(const IslandPlan::Rule& rule, int objectId, Vec3 point, float yaw);
    void Add(const IslandObjectConfig& entry);

    IslandPlan _plan;
    Ref<Terrain> _terrain;
    Vec3 _spawn;
    /// What is kept out, the bushes that would hide a thing, and the room round all that is placed.
    std::vector<IslandPlan::Circle> _taken;
    IslandMap::ObjectsById _objects;
};

} // namespace mt
