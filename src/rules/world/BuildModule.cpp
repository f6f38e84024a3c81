/*
 * Fills the base's structure list with the starting house and looks pieces up by number. Reset
 * goes through the table of starter pieces once, numbers them by position and derives each one's
 * stability from its parent, so a parent has to come before its children in the table.
 */
#include "rules/world/BuildModule.h"

#include "rules/Lookup.h"

namespace mt {
namespace {

using enum BuildPathBad;

struct StarterPiece {
    BuildPathBad path;
    /// Counted from 1.
    int parent;
    float x, y, z, yaw;
    int level;
};

// The position of a row is its piece's number, so a row inserted or removed in the middle shifts
// the later ones, and the parent numbers that refer to them must be adjusted.
constexpr StarterPiece DefaultState[] = {
    {FoundWoodNew, 0, 5, 0.25f, 9, 180, 2},   {WallWoodNew, 1, 1, 0, 0, 90, 3},
    {FoundWoodNew, 2, 0, 2.67f, -1, 90, 2},   {FoundWoodNew, 3, 2, 0, 0, 90, 2},
    {WindowWoodNew, 1, 0, 0, 1, 0, 3},        {FoundWoodNew, 0, 7, 0.25f, 9, 180, 2},
    {FoundWoodNew, 0, 7, 0.25f, 11, 180, 2},  {FoundWoodNew, 0, 5, 0.25f, 11, 270, 2},
    {WallWoodNew, 8, 1, 0, 0, 90, 3},         {FoundWoodNew, 9, 0, 2.67f, -1, 180, 2},
    {FoundWoodNew, 0, 9, 0.25f, 9, 180, 2},   {WindowWoodNew, 11, 0, 0, 1, 0, 3},
    {WallWoodNew, 11, -1, 0, 0, 270, 3},      {FoundWoodNew, 0, 9, 0.25f, 11, 180, 2},
    {WallWoodNew, 14, 0, 0, -1, 180, 3},      {FoundWoodNew, 0, 11, 0.25f, 11, 180, 2},
    {WindowWoodNew, 16, -1, 0, 0, 270, 3},    {WallWoodNew, 16, 0, 0, 1, 0, 3},
    {FoundWoodNew, 18, 0, 2.67f, -1, 90, 2},  {WallWoodNew, 16, 0, 0, -1, 180, 3},
    {FoundWoodNew, 0, 11, 0.25f, 9, 180, 1},  {HalfWallWoodNew, 21, -1, 0, 0, 90, 3},
    {FoundWoodNew, 22, 0, 1.335f, 1, 0, 2},   {FoundWoodNew, 0, 11, 0.25f, 7, 0, 1},
    {HalfWallWoodNew, 24, 1, 0, 0, 270, 3},   {HalfWallWoodNew, 24, 0, 0, -1, 0, 3},
    {FoundWoodNew, 26, 0, 1.335f, 1, 270, 2}, {StairWoodNew, 27, 1, 0, 0, 270, 2},
    {FoundWoodNew, 0, 9, 0.25f, 7, 0, 1},     {HalfWallWoodNew, 29, 0, 0, -1, 180, 3},
    {FoundWoodNew, 0, 7, 0.25f, 7, 0, 1},     {StairWoodNew, 31, 1, 0, 0, 270, 3},
    {FoundWoodNew, 0, 5, 0.25f, 7, 0, 1},     {HalfWallWoodNew, 33, -1, 0, 0, 90, 1},
    {FoundWoodNew, 0, 5, 0.25f, 5, 0, 1},     {HalfWallWoodNew, 35, -1, 0, 0, 90, 1},
    {FoundWoodNew, 0, 5, 0.25f, 3, 0, 1},     {HalfWallWoodNew, 37, -1, 0, 0, 90, 1},
    {HalfWallWoodNew, 37, 0, 0, -1, 0, 1},    {FoundWoodNew, 0, 7, 0.25f, 3, 0, 1},
    {FoundWoodNew, 0, 7, 0.25f, 5, 180, 1},
};

constexpr float GroundStability = 100;
// Each level of support costs 0.1 percent: a piece on the ground gets 100 * 0.999 = 99.9, one on
// top of it about 99.8, and the next about 99.7.
constexpr float StabilityPerStep = 0.999f;

} // namespace

bool BuildModule::HasPiece(int buildId) const { return FindBy(State.Containers, &BuildContainer::BuildID, buildId); }

void BuildModule::Reset() {
    auto& pieces = State.Containers;
    pieces.clear();
    for (const auto& [path, parent, x, y, z, yaw, level] : DefaultState) {
        // Parents count from 1 and the list from 0. The parent is already in the list, as the rows
        // are added in order.
        const float support = parent == 0 ? GroundStability : pieces[parent - 1].Stability;
        // Taken before the piece is added, so the first one gets 1.
        const int id = static_cast<int>(pieces.size()) + 1;
        pieces.push_back({x, y, z, support * StabilityPerStep, path, id, parent, 0, yaw, 0, level});
    }
}

} // namespace mt
