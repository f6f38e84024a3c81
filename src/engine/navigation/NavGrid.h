#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/navigation/NavSettings.h"
#include "engine/physics/PlacedShape.h"

namespace mt {

/// The walkable ground among some shapes, as cells in square tiles. Polygons are made from it a tile at a time, which
/// is quick enough to do again whenever a cut-out changes.
class NavGrid {
public:
    static constexpr int TileCells = 48;
    static constexpr float CellHeight = 0.1f;

    /// One storey of a tile: at most one floor for each cell, row by row.
    struct Sheet {
        Bounds bounds;
        std::vector<uint8_t> heights;
        /// 0 where nobody can walk.
        std::vector<uint8_t> areas;
        std::vector<uint8_t> links;

        float HeightOf(int cell) const { return bounds.min.y + CellHeight * heights[cell]; }
    };

    struct Tile {
        std::vector<const PlacedShape*> shapes;
        std::vector<Sheet> sheets;
    };

    /// Uses all cores; the result does not depend on how many there are.
    NavGrid(const NavSettings& settings, std::vector<PlacedShape> shapes);
    NavGrid(const NavGrid&) = delete;
    NavGrid& operator=(const NavGrid&) = delete;

    const NavSettings& Settings() const { return _settings; }
    const Bounds& GetBounds() const { return _bounds; }
    float TileSize() const { return _settings.cellSize * TileCells; }
    std::span<const Tile> Tiles() const { return _tiles; }
    int IndexOf(IVec2 tile) const { return tile.y * _size.x + tile.x; }
    IVec2 PlaceOf(int tile) const { return {tile % _size.x, tile / _size.x}; }
    /// The tile over which a point lies, or the nearest.
    IVec2 TileAt(Vec3 point) const;
    std::vector<int> TilesUnder(const Bounds& area) const;
    /// The cell over which a point lies, or the nearest.
    IVec2 CellAt(const Sheet& sheet, Vec3 point) const;

    /// To within a step. Nothing where the sheet has no floor at or next to the point.
    std::optional<float> RoughHeight(const Sheet& sheet, Vec3 point) const;
    /// The point raised or lowered onto the very surface of the floor that is nearest in height.
    Vec3 OnGround(Vec3 point) const;

private:
    void Bake(int index);
    void RemoveSmallPatches();

    NavSettings _settings;
    std::vector<PlacedShape> _shapes;
    Bounds _bounds;
    IVec2 _size{1};
    std::vector<Tile> _tiles;
};

} // namespace mt
