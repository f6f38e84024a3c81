/*
 * Makes the component types of the services known to the engine in one call.
 */
#include "services/Components.h"

#include "engine/scene/Template.h"
#include "services/platform/BannerController.h"
#include "services/platform/Verify.h"

namespace mt {

void RegisterServiceComponents() { RegisterComponents<BannerController, ServerListView, Verify>(); }

} // namespace mt
