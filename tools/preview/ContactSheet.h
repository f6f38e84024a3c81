#pragma once

#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace mt {

struct Tile {
    Bitmap picture;
    std::string caption;
};

/// The tiles in rows on a dark ground, each over its caption. 0 columns makes the sheet about as wide as a screen.
Bitmap MakeContactSheet(const std::vector<Tile>& tiles, int columns);

} // namespace mt
