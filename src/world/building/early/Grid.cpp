/*
 * Provides the cell arithmetic of a grid, an outline of it for developers, and a generator of box
 * cells. Grid counts from a corner and converts between points and indices, while BuildingPlace
 * centres its first cell on its own node and follows that node's axes. BuildingPlace uses
 * CellPosition for both the cells and their outlines, so the two agree.
 */
#include "world/building/early/Grid.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

namespace mt {
namespace {

constexpr Color CellColor{1, 0, 0, 1};

} // namespace

void Grid::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(X));
    fields.Optional(MT_FIELD(Y));
    fields.Optional(MT_FIELD(Z));
    fields.Optional(MT_FIELD(CellSizeX));
    fields.Optional(MT_FIELD(CellSizeY));
    fields.Optional(MT_FIELD(CellSizeZ));
    // GetIdx divides by these sizes.
    fields.Check(CellSizeX > 0 && CellSizeY > 0 && CellSizeZ > 0, "CellSizeX", "cells must have a size");
    fields.Optional(MT_FIELD(StartPoint));
}

// Rounding down, rather than cutting off the fraction, keeps points before the start out of cell
// 0. With a start of 0 and cells of 2, -0.5 becomes -0.25 and lands in cell -1.
IVec3 Grid::GetIdx(Vec3 worldPosition) const { return IVec3(glm::floor((worldPosition - StartPoint) / CellSize())); }

// The half step moves from the cell's corner to its middle: with a start of 0 and cells of 2,
// index 1 gives 3.
Vec3 Grid::GetWorldPositionFrom(IVec3 gridIdx) const { return StartPoint + (Vec3(gridIdx) + 0.5f) * CellSize(); }

void GridVisual::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_id));
    fields.Required(MT_FIELD(_gridModel));
    fields.Optional(MT_FIELD(_color));
}

void GridVisual::DrawGizmos(Gizmos& gizmos) {
    // The identity rotation keeps the outline along the world's axes however the node is turned,
    // as GetIdx knows no rotation either.
    const Pose at{Owner().Position(), Quat(1, 0, 0, 0)};
    const Vec3 size(_gridModel.CellSizeX, _gridModel.CellSizeY, _gridModel.CellSizeZ);
    for (int x = 0; x < _gridModel.X; ++x)
        for (int y = 0; y < _gridModel.Y; ++y)
            for (int z = 0; z < _gridModel.Z; ++z)
                gizmos.WireBox(at, _gridModel.GetWorldPositionFrom(IVec3(x, y, z)), size, _color);
}

void BuildingPlace::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_width));
    fields.Optional(MT_FIELD(_height));
    fields.Optional(MT_FIELD(_segmentSize));
    fields.Optional(MT_FIELD(_isDrawGizmos));
}

Vec3 BuildingPlace::CellPosition(int row, int column) const {
    const Node& place = Owner();
    return place.Position() + place.Right() * (static_cast<float>(row) * _segmentSize.x) +
           place.Forward() * (static_cast<float>(column) * _segmentSize.z);
}

void BuildingPlace::Generate() {
    for (const Ref<Node>& child : Owner().Children()) child->DestroyNow();
    for (int column = 0; column < _width; ++column) {
        for (int row = 0; row < _height; ++row) {
            Node& cell = Node::Create(fmt::format("Cell_{}_{}", row, column), Owner());
            cell.SetPosition(CellPosition(row, column));
            cell.Add<BoxCollider>([&](BoxCollider& box) { box.SetSize(_segmentSize); });
        }
    }
}

void BuildingPlace::Expose(Operations& operations) { operations.Add("Generate", &BuildingPlace::Generate); }

// Draws from the present fields, so it shows what Generate would lay out even before any cells
// exist.
void BuildingPlace::DrawGizmos(Gizmos& gizmos) {
    if (!_isDrawGizmos) return;
    for (int column = 0; column < _width; ++column)
        for (int row = 0; row < _height; ++row)
            gizmos.WireBox({CellPosition(row, column), Owner().Rotation()}, {}, _segmentSize, CellColor);
}

} // namespace mt
