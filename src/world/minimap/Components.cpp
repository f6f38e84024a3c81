/*
 * Registers the minimap's component classes with the engine's template system in a single call.
 */
#include "world/minimap/Components.h"

#include "engine/scene/Template.h"
#include "world/minimap/MiniMapMain.h"
#include "world/minimap/MiniMapReceiver.h"
#include "world/minimap/WayNotifier.h"

namespace mt {

void RegisterMiniMapComponents() { RegisterComponents<MiniMapMain, MiniMapReceiver, WayNotifier>(); }

} // namespace mt
