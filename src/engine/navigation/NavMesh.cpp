/*
 * Turns the grid's sheets into Detour polygons and finds nearest spots and paths on them. Cut-outs
 * are only recorded at first, and their tiles marked stale; `Refresh` then makes the new polygons
 * in parallel and swaps them into the mesh one by one. `Nearest` refreshes before it searches, and
 * `FindPath` begins with it, so both see the current cut-outs. A rebuilt tile gets new handles, so
 * a `Spot` should not be kept across a refresh. Polygons follow hills only roughly, which is why
 * heights are taken from the grid.
 */
#include "engine/navigation/NavMesh.h"

#include <bit>

#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCacheBuilder.h>

#include "engine/base/Parallel.h"

namespace mt {
namespace {

/// What a polygon's handle has for numbering tiles and polygons between them.
constexpr int HandleBits = 22;
constexpr int MaxSearchNodes = 8192;
// Limits the corridor of polygons as well as the number of corners.
constexpr int MaxPathPolygons = 1024;
/// How far a polygon's edge may stray from the cells, in cells.
constexpr float EdgeError = 1;
constexpr float PathSpacingInCells = 4;

// The default filter passes only polygons with at least one flag set, which `MakePolygons` sees
// to.
const dtQueryFilter AnyPolygon;

struct TileData {
    // Detour allocates these bytes, so they must go back through `dtFree`. Null means that the
    // sheet has no polygons.
    std::unique_ptr<unsigned char, decltype([](void* data) { dtFree(data); })> bytes;
    int size = 0;
};

/// The ground from which an agent could touch the box.
Bounds Surroundings(const Box& box, const NavSettings& settings) {
    return BoundsOf(box).Grown({settings.agentRadius, settings.agentHeight, settings.agentRadius});
}

// Clears the cells on which a standing agent would overlap the box. It changes the sheet it is
// given, so callers pass a copy.
void CutOut(const Box& box, const NavGrid& grid, NavGrid::Sheet& sheet) {
    const NavSettings& settings = grid.Settings();
    const Bounds reach = Surroundings(box, settings);
    if (!reach.Intersects(sheet.bounds)) return;
    const IVec2 first = grid.CellAt(sheet, reach.min), last = grid.CellAt(sheet, reach.max);
    for (int y = first.y; y <= last.y; ++y)
        for (int x = first.x; x <= last.x; ++x) {
            const int cell = y * NavGrid::TileCells + x;
            if (!sheet.areas[cell]) continue;
            // Takes the middle of the cell: with cells of 0.25, cell 3 is at 0.875. The half added
            // to the height is overwritten next.
            Vec3 feet = sheet.bounds.min + (Vec3(x, 0, y) + 0.5f) * settings.cellSize;
            feet.y = sheet.HeightOf(cell);
            // The lower sphere is centred on the floor, so even a low box is met at full radius.
            // For a height of 1.8 and a radius of 0.4 the upper centre is at 1.4, which puts the
            // top at 1.8.
            const Vec3 head = feet + Axis::Up * (settings.agentHeight - settings.agentRadius);
            if (Overlaps(Capsule{feet, head, settings.agentRadius}, box)) sheet.areas[cell] = DT_TILECACHE_NULL_AREA;
        }
}

// Runs on several threads at once, so it may only read the grid.
TileData MakePolygons(const NavGrid& grid, int tile, int storey, std::span<const Box> cutouts) {
    const NavSettings& settings = grid.Settings();
    // Working on a copy leaves the baked cells whole, so that the ground returns when a cut-out
    // goes.
    NavGrid::Sheet sheet = grid.Tiles()[tile].sheets[storey];
    for (const Box& box : cutouts) CutOut(box, grid, sheet);

    std::vector<uint8_t> regions(sheet.areas.size());
    dtTileCacheLayerHeader header{.width = NavGrid::TileCells, .height = NavGrid::TileCells};
    dtTileCacheLayer layer{&header, 0, sheet.heights.data(), sheet.areas.data(), sheet.links.data(), regions.data()};
    // Must be declared before the contours and the mesh, whose deleters still use it when they are
    // destroyed in reverse order.
    dtTileCacheAlloc memory;
    const auto freeContours = [&](dtTileCacheContourSet* set) { dtFreeTileCacheContourSet(&memory, set); };
    const auto freeMesh = [&](dtTileCachePolyMesh* mesh) { dtFreeTileCachePolyMesh(&memory, mesh); };
    const std::unique_ptr<dtTileCacheContourSet, decltype(freeContours)> contours(dtAllocTileCacheContourSet(&memory),
                                                                                  freeContours);
    const std::unique_ptr<dtTileCachePolyMesh, decltype(freeMesh)> mesh(dtAllocTileCachePolyMesh(&memory), freeMesh);
    const int step = RoundToInt(settings.stepHeight / NavGrid::CellHeight);
    // Each stage reads the result of the one before, and the first failure stops the rest.
    if (dtStatusFailed(dtBuildTileCacheRegions(&memory, layer, step)) ||
        dtStatusFailed(dtBuildTileCacheContours(&memory, layer, step, EdgeError, *contours)) ||
        dtStatusFailed(dtBuildTileCachePolyMesh(&memory, *contours, *mesh)))
        throw Error("the ground near ({:.0f}, {:.0f}) is too intricate to walk", sheet.bounds.min.x,
                    sheet.bounds.min.z);
    // A polygon without flags would be passed over by the filter in every query.
    std::fill_n(mesh->flags, mesh->npolys, 1);

    const auto [min, max] = sheet.bounds;
    dtNavMeshCreateParams parameters{
        .verts = mesh->verts,
        .vertCount = mesh->nverts,
        .polys = mesh->polys,
        .polyFlags = mesh->flags,
        .polyAreas = mesh->areas,
        .polyCount = mesh->npolys,
        .nvp = DT_VERTS_PER_POLYGON,
        .tileX = grid.PlaceOf(tile).x,
        .tileY = grid.PlaceOf(tile).y,
        .tileLayer = storey,
        .bmin = {min.x, min.y, min.z},
        .bmax = {max.x, max.y, max.z},
        .walkableHeight = settings.agentHeight,
        .walkableRadius = settings.agentRadius,
        // Long edges cut through hills, so neighbouring tiles must be joined across more than a step.
        .walkableClimb = settings.agentHeight / 2,
        .cs = settings.cellSize,
        .ch = NavGrid::CellHeight,
    };
    TileData data;
    unsigned char* bytes = nullptr;
    // The call returns false when there are no polygons, for example if a cut-out covers the
    // sheet. The bytes then stay null, and `Refresh` adds nothing.
    if (dtCreateNavMeshData(&parameters, &bytes, &data.size)) data.bytes.reset(bytes);
    return data;
}

/// Judges polygons by the heights of their cells: their own corners say little about the hills between them.
struct NearestSearch final : dtPolyQuery {
    NearestSearch(const NavGrid& grid, const dtNavMeshQuery& query, Vec3 from) : grid(grid), query(query), from(from) {}

    // Detour calls this with batches of polygons. The best spot is carried over between batches,
    // and between the widening queries of `Nearest`.
    void process(const dtMeshTile* tile, dtPoly**, dtPolyRef* polygons, int count) override {
        const dtMeshHeader& header = *tile->header;
        // The header holds the place and storey given in `MakePolygons`, which lead back to the
        // sheet the polygon came from.
        const NavGrid::Sheet& sheet = grid.Tiles()[grid.IndexOf({header.x, header.y})].sheets[header.layer];
        for (const dtPolyRef polygon : std::span(polygons, count)) {
            Vec3 point;
            // For a point over the polygon this gives the point itself, so only the height then
            // counts.
            query.closestPointOnPolyBoundary(polygon, &from.x, &point.x);
            point.y = grid.RoughHeight(sheet, point).value_or(sheet.bounds.min.y);
            // What is within a step of the ground is on it, and must not be drawn sideways.
            const float rise = std::max(std::abs(point.y - from.y) - grid.Settings().stepHeight, 0.0f);
            // With a step of 0.4, a floor 1.9 higher and 2 to the side is at hypot(2, 1.5) = 2.5.
            const float away = std::hypot(point.x - from.x, rise, point.z - from.z);
            if (away >= distance) continue;
            distance = away;
            best = NavMesh::Spot{point, polygon};
        }
    }

    const NavGrid& grid;
    const dtNavMeshQuery& query;
    Vec3 from;
    std::optional<NavMesh::Spot> best;
    float distance = Infinity;
};

} // namespace

NavMesh::NavMesh(const NavSettings& settings, std::vector<PlacedShape> shapes)
    : _grid(settings, std::move(shapes)),
      _polygons(std::make_unique<dtNavMesh>()),
      _query(std::make_unique<dtNavMeshQuery>()) {
    // Starting at one keeps the count above zero even for a grid without sheets.
    size_t sheets = 1;
    for (int tile = 0; tile < std::ssize(_grid.Tiles()); ++tile) {
        sheets += _grid.Tiles()[tile].sheets.size();
        // Nothing is built here; the first `Refresh` makes all tiles.
        _staleTiles.insert(tile);
    }
    // Sharing the grid's origin and tile size makes Detour's tile coordinates the same as the
    // grid's.
    const Vec3 origin = _grid.GetBounds().min;
    // Each sheet takes one Detour tile. Nine sheets make a count of 10, which needs 4 bits: room
    // for 16 tiles, with 18 bits left for the polygons of each. More sheets thus leave fewer
    // polygons per tile.
    const int tileBits = static_cast<int>(std::bit_width(sheets));
    const dtNavMeshParams parameters{{origin.x, origin.y, origin.z},
                                     _grid.TileSize(),
                                     _grid.TileSize(),
                                     1 << tileBits,
                                     1 << (HandleBits - tileBits)};
    if (dtStatusFailed(_polygons->init(&parameters)) || dtStatusFailed(_query->init(_polygons.get(), MaxSearchNodes)))
        throw Error("the ground is too large to find paths on");
}

NavMesh::~NavMesh() = default;

// An empty box removes the cut-out. Only marks are set here, so many changes before the next
// `Refresh` cost one rebuild.
void NavMesh::SetCutout(const void* key, const std::optional<Box>& box) {
    const auto touch = [&](const Box& cutout) {
        for (const int tile : _grid.TilesUnder(Surroundings(cutout, _grid.Settings()))) _staleTiles.insert(tile);
    };
    if (const auto known = _cutouts.find(key); known != _cutouts.end()) {
        // A change of parent counts as a move, though nothing has gone anywhere.
        const Box& old = known->second;
        // The comparison is with the box last cut out, not the last one passed in, so slow drift
        // adds up: of steps of 0.004, the third brings a rebuild.
        if (box && glm::distance(box->center, old.center) + glm::distance(box->halfSize, old.halfSize) < 0.01f &&
            Angle(box->rotation, old.rotation) < 0.1f)
            return;
        // The ground where the box stood must come back, so its old tiles are stale too. This has
        // to precede the erasure, which ends the life of `old`.
        touch(old);
        _cutouts.erase(known);
    }
    if (!box) return;
    touch(*box);
    _cutouts.emplace(key, *box);
}

void NavMesh::Refresh() {
    if (_staleTiles.empty()) return;
    std::unordered_map<int, std::vector<Box>> cutouts;
    // Every cut-out that reaches a stale tile is gathered, not just the changed ones, because the
    // tile is made anew from its baked cells.
    for (const auto& [key, box] : _cutouts)
        for (const int tile : _grid.TilesUnder(Surroundings(box, _grid.Settings())))
            if (_staleTiles.contains(tile)) cutouts[tile].push_back(box);

    struct Job {
        int tile;
        int storey;
        // Points into a vector in the map above. Adding further keys does not move the vectors
        // already there.
        std::span<const Box> cutouts;
        TileData data;
    };
    std::vector<Job> jobs;
    for (const int tile : std::exchange(_staleTiles, {}))
        for (int storey = 0; storey < std::ssize(_grid.Tiles()[tile].sheets); ++storey)
            jobs.push_back({tile, storey, cutouts[tile]});
    // Each job writes only its own `data`. The mesh is changed afterwards on one thread, since
    // adding a tile also links it to its neighbours.
    InParallel(jobs.size(), [&](size_t index) {
        Job& job = jobs[index];
        job.data = MakePolygons(_grid, job.tile, job.storey, job.cutouts);
    });

    for (Job& job : jobs) {
        const IVec2 place = _grid.PlaceOf(job.tile);
        // Detour refuses a tile whose place is taken, so the old one goes first. Where there is
        // none, the handle is 0 and nothing is removed.
        _polygons->removeTile(_polygons->getTileRefAt(place.x, place.y, job.storey), nullptr, nullptr);
        // The mesh owns the bytes only once they are added. After a failure the job still holds
        // them and frees them.
        if (job.data.bytes &&
            dtStatusSucceed(_polygons->addTile(job.data.bytes.get(), job.data.size, DT_TILE_FREE_DATA, 0, nullptr)))
            static_cast<void>(job.data.bytes.release());
    }
}

// Widens the search until nothing outside it could be nearer. The result is empty only if no
// polygon is found at all.
std::optional<NavMesh::Spot> NavMesh::Nearest(Vec3 point) {
    Refresh();
    const Bounds& all = _grid.GetBounds();
    // Whatever is nearer to the point is also nearer to this.
    const Vec3 middle = glm::clamp(point, all.min, all.max);
    const float widest = glm::length(all.Size());
    NearestSearch search(_grid, *_query, point);
    // Once something is found, its distance is reach enough to settle the matter. With cells of
    // 0.25 the search tries 0.25, then 1; if that finds a spot 1.3 away, the next reach is 1.3
    // rather than 4, and the last.
    for (float reach = _grid.Settings().cellSize;; reach = std::min({4 * reach, search.distance, widest})) {
        // The full height is covered, so all storeys compete.
        const Vec3 extents(reach, all.Size().y + 1, reach);
        _query->queryPolygons(&middle.x, &extents.x, &AnyPolygon, &search);
        if (search.distance <= reach || reach >= widest) break;
    }
    if (search.best) search.best->point = _grid.OnGround(search.best->point);
    return search.best;
}

NavPath NavMesh::FindPath(Vec3 from, Vec3 to) {
    const auto start = Nearest(from), goal = Nearest(to);
    if (!start || !goal) return {};
    // The path begins on the ground nearest to `from`, which need not be `from` itself.
    NavPath path{start->point};
    const float spacing = _grid.Settings().cellSize * PathSpacingInCells;
    for (const Vec3& corner : FindCorners(*start, *goal)) {
        const Vec3 leg = Flat(corner - path.back());
        // With a spacing of 1, a leg of 2.5 is cut into 3 equal strides. The deduction spares an
        // exact multiple an extra stride, and makes a leg of no length add no points.
        const int strides = CeilToInt(glm::length(leg) / spacing - 0.01f);
        for (int i = 0; i < strides; ++i)
            path.push_back(_grid.OnGround(path.back() + leg / static_cast<float>(strides)));
    }
    return path;
}

// Gives the corners after the start, the last being the end of the path.
std::vector<Vec3> NavMesh::FindCorners(const Spot& start, const Spot& goal) const {
    std::vector<dtPolyRef> corridor(MaxPathPolygons), polygons(MaxPathPolygons);
    std::vector<Vec3> points(MaxPathPolygons);
    int length = 0, count = 0;
    // If the goal cannot be reached, the corridor leads to the polygon found closest to it, and
    // the path ends there.
    _query->findPath(start.polygon, goal.polygon, &start.point.x, &goal.point.x, &AnyPolygon, corridor.data(), &length,
                     MaxPathPolygons);
    if (length == 0) return {};
    _query->findStraightPath(&start.point.x, &goal.point.x, corridor.data(), length, &points[0].x, nullptr,
                             polygons.data(), &count, MaxPathPolygons);
    if (count == 0) return {};
    polygons[count - 1] = corridor[length - 1];

    // The search goes from polygon to polygon, and leaves kinks at their corners even on open ground.
    const auto isClear = [&](int from, int to) {
        std::array<dtPolyRef, 256> crossed;
        dtRaycastHit hit{.path = crossed.data(), .maxPath = crossed.size()};
        const dtStatus status = _query->raycast(polygons[from], &points[from].x, &points[to].x, &AnyPolygon, 0, &hit);
        // Comparing with plain success also turns down a ray that crossed more polygons than the
        // array holds. A `t` below 1 means that a wall was hit on the way.
        if (status != DT_SUCCESS || hit.t < 1 || hit.pathCount == 0) return false;
        // The ray takes no heed of height, and may have ended on another storey.
        Vec3 end;
        _query->closestPointOnPoly(crossed[hit.pathCount - 1], &points[to].x, &end.x, nullptr);
        return std::abs(end.y - points[to].y) < _grid.Settings().agentHeight;
    };
    std::vector<Vec3> corners;
    // From each corner the farthest one in clear view is taken. With five points, if 4 is hidden
    // from 0 but 3 is not, the result is 3 and then 4. The very next point needs no test, as the
    // straight path already leads there.
    for (int from = 0; from < count - 1;) {
        int to = count - 1;
        while (to > from + 1 && !isClear(from, to)) --to;
        corners.push_back(points[from = to]);
    }
    return corners;
}

} // namespace mt
