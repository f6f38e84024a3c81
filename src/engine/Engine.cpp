#include "engine/Engine.h"

namespace mt {

void RegisterEngineComponents() {}

} // namespace mt
