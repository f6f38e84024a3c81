#pragma once

#include "engine/render/Bitmap.h"

namespace mt {

inline constexpr int CaptionHeight = 20;

/// One line of light text on nothing, cut off at the width.
Bitmap DrawCaption(std::string_view text, int width);

} // namespace mt
