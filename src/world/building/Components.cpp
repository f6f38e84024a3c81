/*
 * Registers the component types of the building site, its pieces, the furniture and the build
 * menus in one call. Each type is passed as a template argument, so its header has to be included
 * here, and a new component has to be added to both lists.
 */
#include "world/building/Components.h"

#include "world/building/BuildInteractions.h"
#include "world/building/BuildUnit.h"
#include "world/building/Building.h"
#include "world/building/early/Flourishes.h"
#include "world/building/early/Grid.h"
#include "world/building/early/PreBuilding.h"
#include "world/building/early/PrePlacing.h"
#include "world/building/early/Stability.h"
#include "world/building/menu/BuildManager.h"
#include "world/building/menu/BuildWidgets.h"
#include "world/building/menu/BuildingShower.h"
#include "world/building/menu/FurnManager.h"
#include "world/furniture/FabriqueStateSwitcher.h"
#include "world/furniture/FurnSaver.h"
#include "world/furniture/FurnUnit.h"

namespace mt {

void RegisterBuildingComponents() {
    // FoundationStability is listed without its base AbstractStability, which has a pure virtual
    // method and cannot be created itself.
    RegisterComponents<Building, BuildSaver, BuildUnit, FoundationStability, PermanentRotation, PreBuildColor>();
    RegisterComponents<FabriqueStateSwitcher, FurnAnchor, FurnPlacer, FurnSaver, FurnUnit>();
    RegisterComponents<BuildInteraction, BuildRemoveInteraction, BuildUpgradeInteraction, FurnRemoveInteraction,
                       RemoveInteraction, UpgradeInteraction>();
    RegisterComponents<BuildCategoriesPanel, BuildingShower, BuildingSmaller, BuildManager, BuildUnitUI, DeleteUnitUI,
                       FurnManager, FurnUnitUI, ShowHideBuildButton, UpgradeUnitUI>();
    // BuildingManager, the tab of earlier pieces, is a different type from BuildManager in the
    // group above. Neither entry stands in for the other.
    RegisterComponents<Buildbutton, BuildingManager, BuildingPlace, Destroying, GridVisual, IconSender, PreBuilding,
                       PrePlaceColor, PrePlacing, PretyBuilder, SimpleRotator, Stability, Upgrading,
                       UpgradingManager>();
}

} // namespace mt
