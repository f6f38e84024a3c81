/*
 * Finds icons by putting the item icon folder before the name; the item overload uses the same
 * lookup with the item's own icon name.
 */
#include "kit/Icons.h"

#include "engine/base/Log.h"
#include "engine/ui/Sprite.h"
#include "rules/design/GameItem.h"

namespace mt {

SpritePtr LoadIcon(std::string_view name) {
    SpritePtr icon = Sprite::TryLoad(fmt::format("{}{}", ItemIconFolder, name));
    if (!icon) Log::Error("sprite with name {} is null", name);
    return icon;
}

SpritePtr LoadIcon(const GameItem& item) { return LoadIcon(item.IconName()); }

} // namespace mt
