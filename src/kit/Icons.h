#pragma once

#include <string_view>

#include "engine/ui/Forward.h"

namespace mt {

struct GameItem;

/// One of the item icons, by its name: "coins_icon". A missing one is logged, and gives none.
SpritePtr LoadIcon(std::string_view name);
SpritePtr LoadIcon(const GameItem& item);

} // namespace mt
