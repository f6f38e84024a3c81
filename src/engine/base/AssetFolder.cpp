#include "engine/base/Resources.h"

namespace mt {

// Alone in its file, because the definition differs between checkouts.
std::filesystem::path AssetFolder() { return MARROWTIDE_ASSETS; }

} // namespace mt
