/*
 * Registers the components of navigation, so that templates can name them.
 */
#include "engine/navigation/Components.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavSurface.h"
#include "engine/scene/Template.h"

namespace mt {

void RegisterNavigationComponents() { RegisterComponents<NavSurface, NavCutout, NavAgent>(); }

} // namespace mt
