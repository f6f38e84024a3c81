#pragma once

#include "engine/render/Gizmos.h"

namespace mt {

/// A block of equal cells, counted from its least corner.
struct Grid {
    int X = 0, Y = 0, Z = 0;
    float CellSizeX = 1, CellSizeY = 1, CellSizeZ = 1;
    Vec3 StartPoint;

    void Declare(Fields& fields);

    /// Of the cell that holds the point; outside the block too.
    IVec3 GetIdx(Vec3 worldPosition) const;
    /// The middle of the cell.
    Vec3 GetWorldPositionFrom(IVec3 gridIdx) const;
    /// The middle of the cell that holds the point.
    Vec3 GetWorldPositionFrom(Vec3 input) const { return GetWorldPositionFrom(GetIdx(input)); }

private:
    Vec3 CellSize() const { return {CellSizeX, CellSizeY, CellSizeZ}; }
};

/// Outlines every cell of its grid, moved to its own position, among the developer's gizmos.
class GridVisual : public GizmoSource {
public:
    void Declare(Fields& fields) override;

    bool IsCorrectGrid(int id) const { return id == _id; }
    const Grid& GetGrid() const { return _gridModel; }

    void DrawGizmos(Gizmos& gizmos) override;

private:
    int _id = 0;
    Grid _gridModel;
    Color _color{1, 0, 0, 1};
};

/// Lays out a field of box cells below its node, `_height` to its right and `_width` ahead.
class BuildingPlace : public GizmoSource {
public:
    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    /// Puts fresh cells in place of whatever is below the node.
    void Generate();

    void DrawGizmos(Gizmos& gizmos) override;

private:
    /// Of cell `row` to the right and `column` ahead.
    Vec3 CellPosition(int row, int column) const;

    int _width = 20;
    int _height = 20;
    Vec3 _segmentSize{2, 2, 2};
    bool _isDrawGizmos = false;
};

} // namespace mt
