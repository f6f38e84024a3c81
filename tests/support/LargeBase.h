#pragma once

#include "core/logic/SharedLogicCore.h"
#include "rules/world/BuildModule.h"

namespace mt::test {

/// Puts 500 pieces on the building site, in place of the starter house.
inline void BuildLargeBase(SharedLogicCore& save) {
    using enum BuildPathBad;
    constexpr float Floor = 0.25f;
    // Three storeys of ten cells by ten, with a wall to two cells in three.
    std::vector<BuildContainer> pieces;
    for (int cell = 0; cell < 300; ++cell) {
        const int floor = static_cast<int>(pieces.size()) + 1;
        const Vec3 at = Vec3(cell % 10, cell / 100, cell / 10 % 10) * Vec3(2, 2.67f, 2) + Vec3(-5, Floor, -7);
        pieces.push_back({at.x, at.y, at.z, 99, FoundWoodNew, floor, 0, 0, 0, 0, 1 + cell / 7 % 3});
        const BuildPathBad wall = cell % 2 ? WindowWoodNew : WallWoodNew;
        if (cell % 3) pieces.push_back({0, 0, 1, 99, wall, floor + 1, floor, 0, 0, 0, 1 + cell / 5 % 3});
    }
    save.Get<BuildModule>().SetContainers(pieces);
}

} // namespace mt::test
