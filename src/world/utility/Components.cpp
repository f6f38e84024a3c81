/*
 * Registers this folder's three component types with the engine in one call; a new one joins the
 * list.
 */
#include "world/utility/Components.h"

#include "engine/scene/Template.h"
#include "world/utility/Billboard.h"
#include "world/utility/CollisionDetector.h"
#include "world/utility/RealTimeStaticBatching.h"

namespace mt {

void RegisterUtilityComponents() { RegisterComponents<Billboard, CollisionDetector, RealTimeStaticBatching>(); }

} // namespace mt
