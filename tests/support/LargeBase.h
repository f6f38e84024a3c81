#pragma once

#include "core/logic/SharedLogicCore.h"
#include "rules/world/BuildModule.h"

namespace mt::test {

/// Puts three storeys of `side` cells by `side` on the building site, in place of the starter house, with a wall to two
/// cells in three: 500 pieces for 10 cells, 2,000 for 20.
inline void BuildBase(SharedLogicCore& save, int side) {
    using enum BuildPathBad;
    constexpr float Floor = 0.25f;
    std::vector<BuildContainer> pieces;
    for (int cell = 0; cell < 3 * side * side; ++cell) {
        const int floor = static_cast<int>(pieces.size()) + 1;
        const Vec3 at =
            Vec3(cell % side, cell / (side * side), cell / side % side) * Vec3(2, 2.67f, 2) + Vec3(-5, Floor, -7);
        pieces.push_back({at.x, at.y, at.z, 99, FoundWoodNew, floor, 0, 0, 0, 0, 1 + cell / 7 % 3});
        const BuildPathBad wall = cell % 2 ? WindowWoodNew : WallWoodNew;
        if (cell % 3) pieces.push_back({0, 0, 1, 99, wall, floor + 1, floor, 0, 0, 0, 1 + cell / 5 % 3});
    }
    save.Get<BuildModule>().SetContainers(pieces);
}

inline void BuildLargeBase(SharedLogicCore& save) { BuildBase(save, 10); }
inline void BuildHugeBase(SharedLogicCore& save) { BuildBase(save, 20); }

} // namespace mt::test
