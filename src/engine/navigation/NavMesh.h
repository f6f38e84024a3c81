#pragma once

#include <memory>
#include <set>
#include <unordered_map>

#include "engine/navigation/NavGrid.h"
#include "engine/navigation/Navigation.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace mt {

/// The walkable ground as polygons, less the cut-outs. Game code asks through "engine/navigation/Navigation.h".
class NavMesh {
public:
    struct Spot {
        Vec3 point;
        /// Void once a cut-out nearby has changed.
        uint32_t polygon;
    };

    NavMesh(const NavSettings& settings, std::vector<PlacedShape> shapes);
    ~NavMesh();

    /// Places, moves or, given nothing, removes a cut-out.
    void SetCutout(const void* key, const std::optional<Box>& box);
    /// Remakes the tiles whose cut-outs have changed. The questions below do so themselves.
    void Refresh();

    /// Nothing only if there is no walkable ground at all.
    std::optional<Spot> Nearest(Vec3 point);
    /// Ends as near to the goal as the ground leads.
    NavPath FindPath(Vec3 from, Vec3 to);

    const NavGrid& Grid() const { return _grid; }
    dtNavMesh& Polygons() { return *_polygons; }

private:
    std::vector<Vec3> FindCorners(const Spot& start, const Spot& goal) const;

    NavGrid _grid;
    std::unique_ptr<dtNavMesh> _polygons;
    std::unique_ptr<dtNavMeshQuery> _query;
    std::unordered_map<const void*, Box> _cutouts;
    std::set<int> _staleTiles;
};

} // namespace mt
