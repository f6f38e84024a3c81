#pragma once

#include <functional>

#include "engine/model/recipe/Facets.h"

namespace mt {

/// Makes a shape at a level of detail, 0 being the finest. One seed gives the same outline at every level.
using ShapeMaker = std::function<Facets(int level, uint64_t seed)>;

/// Reads the shape that a part of a recipe names, with that shape's own options. Empty when it names none.
ShapeMaker ReadShape(Fields& part);

} // namespace mt
