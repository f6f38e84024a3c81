#pragma once

#include "core/HashHelper.h"

namespace mt {

/// The number that stands for an id in a save. No id is 0.
inline int32_t IdHash(std::string_view id) { return id.empty() ? 0 : HashHelper::ComputeHash(id); }

} // namespace mt
