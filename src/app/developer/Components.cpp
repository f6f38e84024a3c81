/*
 * Registers the component types meant for developers in a single call, including the CheatsManager
 * that the panel's template relies on; a new developer component joins them by being added to the
 * list.
 */
#include "app/developer/Components.h"

#include "app/developer/CheatsManager.h"
#include "app/developer/GizmosOnObject.h"
#include "app/developer/MeshCombiners.h"
#include "app/developer/TestBenches.h"
#include "app/developer/TrailerTools.h"

namespace mt {

void RegisterDeveloperComponents() {
    RegisterComponents<BezierTest, CameraMoverForTrailer, CheatsManager, DialogTester, FPS, GizmosOnObject, LodCombiner,
                       Zel::MeshCombiner::MeshCombiner, ShipMoverTest, SimpleMoving, TestButton, TestStateController,
                       UITest>();
}

} // namespace mt
