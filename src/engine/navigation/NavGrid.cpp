/*
 * Bakes placed shapes into walkable cells, held in square tiles with one sheet per storey. The
 * constructor settles the bounds and the tile count, gives each tile the shapes that reach it,
 * bakes the tiles in parallel and then floods across them to drop small patches. The flood must
 * come last, because a patch may span many tiles. Tiles point into `_shapes`, so that list must
 * stay as it is once they are filled. Later lookups clamp points to the grid, find a rough floor
 * in the cells and refine it with a ray against the shapes themselves.
 */
#include "engine/navigation/NavGrid.h"

#include <deque>

#include <Recast.h>

#include "engine/base/Parallel.h"

namespace mt {
namespace {

constexpr int SheetCells = NavGrid::TileCells * NavGrid::TileCells;
constexpr int MaxTiles = 4096;
// Recast writes this height into the cells of a layer that have no floor.
constexpr uint8_t NoFloor = 0xff;

int InCellHeights(float height) { return RoundToInt(height / NavGrid::CellHeight); }
int RadiusInCells(const NavSettings& settings) { return CeilToInt(settings.agentRadius / settings.cellSize - 0.01f); }
/// A tile is baked with a rim of its neighbours' cells, so that their edges agree.
int RimCells(const NavSettings& settings) { return RadiusInCells(settings) + 2; }

// `Bake` visits each convex piece with these overloads, so every kind of piece needs one.
template <class Emit>
void Triangulate(const Triangle& triangle, Emit emit) {
    emit(triangle);
}

template <class Emit>
void Triangulate(const Box& box, Emit emit) {
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    const auto half = [&](int axis) { return axes[axis % 3] * box.halfSize[axis % 3]; };
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {1.0f, -1.0f}) {
            // `v` changes sign with the side, so that u × v points out of the box on both faces.
            // `Bake` judges slope by the normal, and with the opposite winding a top face would
            // count as a ceiling.
            const Vec3 middle = box.center + half(axis) * side, u = half(axis + 1), v = half(axis + 2) * side;
            emit({middle - u - v, middle + u - v, middle + u + v});
            emit({middle - u - v, middle + u + v, middle - u + v});
        }
}

template <class Emit>
void Triangulate(const Capsule& capsule, Emit emit) {
    constexpr int Sides = 8, Rings = 6;
    // With both ends equal there is no direction to turn towards.
    const Quat upright = capsule.a == capsule.b ? Quat() : FromToRotation(Axis::Up, capsule.b - capsule.a);
    const auto corner = [&](int ring, int side) {
        const bool upper = ring >= Rings / 2;
        // The pitches of the six rings are 90, 45, 0, 0, -45 and -90. The level ring occurs twice,
        // once round each end, and the quads between the two form the straight wall.
        const float pitch = 90 - 45.0f * static_cast<float>(upper ? ring - 1 : ring);
        const Quat outward = upright * Euler(pitch, 360.0f / Sides * static_cast<float>(side), 0);
        return (upper ? capsule.b : capsule.a) + outward * Axis::Forward * capsule.radius;
    };
    for (int ring = 0; ring + 1 < Rings; ++ring)
        for (int side = 0; side < Sides; ++side) {
            // At the poles a whole ring falls on one point, so there one of the quad's two
            // triangles has no area.
            const Vec3 low = corner(ring, side), high = corner(ring + 1, side + 1);
            emit({low, corner(ring, side + 1), high});
            emit({low, high, corner(ring + 1, side)});
        }
}

/// Takes the floors that are too high or too low out of the walkable ones.
void FilterHeights(rcHeightfield& field, const NavSettings& settings) {
    for (int column = 0; column < field.width * field.height; ++column)
        for (rcSpan* span = field.spans[column]; span; span = span->next) {
            const float top = field.bmin[1] + static_cast<float>(span->smax) * field.ch;
            // Tops are rounded up to whole cell heights, so the true surface lies up to one below.
            // A floor goes only if that whole range is outside: with a `maxHeight` of 5, a top of
            // 5.05 stays and one of 5.2 goes.
            if (top < settings.minHeight || top - field.ch > settings.maxHeight) span->area = RC_NULL_AREA;
        }
}

} // namespace

NavGrid::NavGrid(const NavSettings& settings, std::vector<PlacedShape> shapes)
    : _settings(settings), _shapes(std::move(shapes)) {
    for (const PlacedShape& shape : _shapes) _bounds.Add(shape.GetBounds());
    // Without shapes the grid still gets one tile, which stays empty.
    if (_bounds.IsEmpty()) _bounds.Add(Vec3(0));
    // Ground far below `minHeight` would be filtered out anyway, so the bounds need not reach down
    // to it. The height stays at least 1 even if everything lies lower.
    _bounds.min.y = std::max(_bounds.min.y, settings.minHeight) - 1;
    _bounds.max.y = std::max(_bounds.max.y, _bounds.min.y) + 1;
    // Adding one after rounding down gives the far edge a tile too: with tiles of 12, a width of
    // 23 takes 2 and a width of 24 takes 3. The limit is checked before the conversion to
    // integers.
    const Vec2 tiles = glm::floor(Vec2(_bounds.Size().x, _bounds.Size().z) / TileSize()) + 1.0f;
    if (tiles.x * tiles.y > MaxTiles)
        throw Error("ground of {:.0f} by {:.0f} needs a larger cellSize", _bounds.Size().x, _bounds.Size().z);
    _size = tiles;
    _tiles.resize(_size.x * _size.y);

    const Vec3 rim(settings.cellSize * static_cast<float>(RimCells(settings)));
    // Growing by the rim also hands a shape to neighbours that see it only in their rim. Without
    // that, two tiles would bake their common edge from different shapes.
    for (const PlacedShape& shape : _shapes)
        for (const int tile : TilesUnder(shape.GetBounds().Grown(rim))) _tiles[tile].shapes.push_back(&shape);
    // Each call writes to its own tile alone, so no locking is needed.
    InParallel(_tiles.size(), [this](size_t tile) { Bake(static_cast<int>(tile)); });
    RemoveSmallPatches();
}

IVec2 NavGrid::TileAt(Vec3 point) const {
    const Vec3 tiles = (point - _bounds.min) / TileSize();
    return glm::clamp(IVec2(FloorToInt(tiles.x), FloorToInt(tiles.z)), IVec2(0), _size - 1);
}

// Both corners are clamped, so an area wholly outside the grid still yields the nearest edge
// tiles.
std::vector<int> NavGrid::TilesUnder(const Bounds& area) const {
    std::vector<int> tiles;
    const IVec2 first = TileAt(area.min), last = TileAt(area.max);
    for (int y = first.y; y <= last.y; ++y)
        for (int x = first.x; x <= last.x; ++x) tiles.push_back(IndexOf({x, y}));
    return tiles;
}

IVec2 NavGrid::CellAt(const Sheet& sheet, Vec3 point) const {
    const Vec3 cells = (point - sheet.bounds.min) / _settings.cellSize;
    return glm::clamp(IVec2(FloorToInt(cells.x), FloorToInt(cells.z)), 0, TileCells - 1);
}

std::optional<float> NavGrid::RoughHeight(const Sheet& sheet, Vec3 point) const {
    // The polygons' straightened edges reach a little beyond the cells.
    const IVec2 middle = CellAt(sheet, point);
    // The square grows from the cell itself to 5 by 5, and the first floor met in row order is
    // taken, not the closest.
    for (int reach = 0; reach <= 2; ++reach)
        for (int y = std::max(middle.y - reach, 0); y <= std::min(middle.y + reach, TileCells - 1); ++y)
            for (int x = std::max(middle.x - reach, 0); x <= std::min(middle.x + reach, TileCells - 1); ++x)
                if (sheet.heights[y * TileCells + x] != NoFloor) return sheet.HeightOf(y * TileCells + x);
    return std::nullopt;
}

Vec3 NavGrid::OnGround(Vec3 point) const {
    const Tile& tile = _tiles[IndexOf(TileAt(point))];
    std::optional<float> floor;
    for (const Sheet& sheet : tile.sheets)
        if (const auto height = RoughHeight(sheet, point))
            if (!floor || std::abs(*height - point.y) < std::abs(*floor - point.y)) floor = height;
    if (!floor) return point;

    // The rough height may be off by about a step, so the ray starts this far above it and ends as
    // far below.
    const float slack = _settings.stepHeight + _settings.cellSize;
    const Ray down{{point.x, *floor + slack, point.z}, -Axis::Up};
    const Bounds column{down.At(2 * slack), down.origin};
    std::optional<Impact> top;
    // Each hit shortens the ray for the shapes that follow, so the highest surface wins.
    for (const PlacedShape* shape : tile.shapes)
        if (shape->GetBounds().Intersects(column))
            if (const auto impact = shape->Raycast(down, top ? top->distance : 2 * slack)) top = impact;
    // When nothing is hit, going down by `slack` gives the rough height again.
    return down.At(top ? top->distance : slack);
}

void NavGrid::Bake(int index) {
    Tile& tile = _tiles[index];
    const int rim = RimCells(_settings), width = TileCells + 2 * rim;
    const int step = InCellHeights(_settings.stepHeight), headroom = InCellHeights(_settings.agentHeight);
    Bounds area = _bounds;
    // The area starts a rim before the tile: with a rim of 4, tile 1 begins 44 cells from the edge
    // of the bounds.
    area.min += Vec3(PlaceOf(index).x * TileCells - rim, 0, PlaceOf(index).y * TileCells - rim) * _settings.cellSize;
    area.max = area.min + Vec3(width, 0, width) * _settings.cellSize + Axis::Up * _bounds.Size().y;

    std::vector<Convex> pieces;
    for (const PlacedShape* shape : tile.shapes) shape->Collect(area, pieces);
    // A tile without pieces keeps no sheets, and so has no ground.
    if (pieces.empty()) return;

    const auto check = [&](bool done) {
        if (!done) throw Error("the ground near ({:.0f}, {:.0f}) is too intricate to bake", area.min.x, area.min.z);
    };
    rcContext context(false);
    rcHeightfield field;
    check(rcCreateHeightfield(&context, field, width, width, &area.min.x, &area.max.x, _settings.cellSize, CellHeight));
    // The margin lets a slope exactly at the limit pass.
    const float leastUpward = std::cos(Radians(_settings.slopeLimit)) - 1e-3f;
    const auto rasterize = [&](const Triangle& triangle) {
        // Steep triangles are rasterized too, since they still block the space above the floors
        // below them.
        const uint8_t kind = triangle.Normal().y >= leastUpward ? RC_WALKABLE_AREA : RC_NULL_AREA;
        check(rcRasterizeTriangle(&context, &triangle.a.x, &triangle.b.x, &triangle.c.x, kind, field, step));
    };
    for (const Convex& piece : pieces) std::visit([&](const auto& shape) { Triangulate(shape, rasterize); }, piece);
    // This makes low obstacles walkable again when they can be stepped onto, so the other filters
    // must follow it, or it could bring back floors they had removed.
    rcFilterLowHangingWalkableObstacles(&context, step, field);
    rcFilterWalkableLowHeightSpans(&context, headroom, field);
    FilterHeights(field, _settings);

    rcCompactHeightfield floors;
    rcHeightfieldLayerSet layers;
    check(rcBuildCompactHeightfield(&context, headroom, step, field, floors));
    // Takes away all cells within the radius of an edge or wall, so that the agent's middle may
    // stand on any that remain. The outer edge of the field counts as well, which is why the rim
    // is wider than the radius.
    check(rcErodeWalkableArea(&context, RadiusInCells(_settings), floors));
    check(rcBuildHeightfieldLayers(&context, floors, rim, headroom, layers));
    // Recast has left out the rim, so each layer is exactly one tile wide. Its arrays are copied
    // because the set frees them.
    for (const rcHeightfieldLayer& layer : std::span(layers.layers, layers.nlayers))
        tile.sheets.push_back(
            {{{layer.bmin[0], layer.bmin[1], layer.bmin[2]}, {layer.bmax[0], layer.bmax[1], layer.bmax[2]}},
             {layer.heights, layer.heights + SheetCells},
             {layer.areas, layer.areas + SheetCells},
             {layer.cons, layer.cons + SheetCells}});
}

void NavGrid::RemoveSmallPatches() {
    // While this runs, a cell's area tells whether it has been reached yet.
    constexpr uint8_t Reached = 1;
    struct Cell {
        Sheet* sheet;
        // Counted in cells over the whole grid: (50, 3) lies in tile (1, 0), at index 3 * 48 + 2 =
        // 146.
        IVec2 place;

        int Index() const { return place.y % TileCells * TileCells + place.x % TileCells; }
        uint8_t& Area() const { return sheet->areas[Index()]; }
    };
    // A patch is flooded from its seed, once to count it and again to remove it if it is too small. Only the front of
    // the flood is held, so that a large base does not hold every walkable cell at once.
    std::deque<Cell> front;
    // Cells are marked when queued, not when taken out, so each is counted once. `from` and `to`
    // must differ, or the flood would never end.
    const auto flood = [&](const Cell& seed, uint8_t from, uint8_t to) {
        size_t cells = 1;
        seed.Area() = to;
        front.assign(1, seed);
        for (; !front.empty(); front.pop_front()) {
            const Cell cell = front.front();
            const float height = cell.sheet->HeightOf(cell.Index());
            for (const IVec2& side : {IVec2(1, 0), IVec2(-1, 0), IVec2(0, 1), IVec2(0, -1)}) {
                const IVec2 place = cell.place + side;
                if (place != glm::clamp(place, IVec2(0), _size * TileCells - 1)) continue;
                // All storeys at that place are tried, since one floor may be split over several
                // sheets.
                for (Sheet& sheet : _tiles[IndexOf(place / TileCells)].sheets) {
                    const Cell next{&sheet, place};
                    if (next.Area() != from) continue;
                    // Half a cell height absorbs rounding: with a step of 0.4, a rise of 0.4
                    // passes and one of 0.5 does not.
                    if (std::abs(sheet.HeightOf(next.Index()) - height) > _settings.stepHeight + CellHeight / 2)
                        continue;
                    next.Area() = to;
                    front.push_back(next);
                    ++cells;
                }
            }
        }
        return cells;
    };

    std::vector<std::pair<Cell, size_t>> patches;
    for (int tile = 0; tile < std::ssize(_tiles); ++tile)
        for (Sheet& sheet : _tiles[tile].sheets)
            for (int cell = 0; cell < SheetCells; ++cell)
                if (sheet.areas[cell] == RC_WALKABLE_AREA) {
                    const Cell seed{&sheet, PlaceOf(tile) * TileCells + IVec2(cell % TileCells, cell / TileCells)};
                    patches.emplace_back(seed, flood(seed, RC_WALKABLE_AREA, Reached));
                }

    // The largest stays, however small it is.
    size_t largest = 0;
    for (const auto& [seed, cells] : patches) largest = std::max(largest, cells);
    // A `minArea` of 2 with cells of 0.25 asks for 32 cells.
    const size_t least = std::min<size_t>(largest, CeilToInt(_settings.minArea / std::pow(_settings.cellSize, 2)));
    for (const auto& [seed, cells] : patches)
        if (cells < least) flood(seed, Reached, RC_NULL_AREA);
}

} // namespace mt
