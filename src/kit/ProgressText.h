#pragma once

#include "services/localization/GameLocalization.h"

namespace mt {

/// "3/5", with the 3 in red while it falls short.
inline std::string ProgressText(int have, int needed) {
    return Format("{0}{1}<color=#E2DBC8>/{2}", have < needed ? "<color=#FF0000>" : "<color=#FFFFFF>", have, needed);
}

} // namespace mt
