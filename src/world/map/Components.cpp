/*
 * Registers the component types of the world map and of its trips in one place, so that a single
 * call covers both.
 */
#include "world/map/Components.h"

#include "world/map/AreaIsland.h"
#include "world/map/AreaManager.h"
#include "world/map/CameraMover.h"
#include "world/map/GlobalMapUI.h"
#include "world/map/IslandMarkers.h"
#include "world/map/MapPointers.h"
#include "world/map/TimedIslands.h"
#include "world/travel/EnergyWidgets.h"
#include "world/travel/RaftMover.h"
#include "world/travel/StartTripUI.h"
#include "world/travel/TravelManager.h"
#include "world/travel/TripWidgets.h"

namespace mt {

// A derived type is listed in its own right, as AreaIslandRandom is beside AreaIsland, because a
// template argument names exactly one type and does not take in those derived from it.
void RegisterWorldMapComponents() {
    RegisterComponents<AimOnPlayerUI, AreaIsland, AreaIslandRandom, AreaManager, CameraMover, DeathIndicator,
                       EventIslandShow, GlobalMapEventsController, GlobalMapObjectPointer, GlobalMapPointerReciever,
                       GlobalMapUI, IslandPointerModifier, OnIslandIcon, OnIslandTimer, OnSpecialIslandIcon,
                       RandomIslandGenerator, RandomIslandTimer>();
    RegisterComponents<DestinationTitleUI, DifficultImage, EnergyRecovery, EnergyUI, OnIslandButtonUI, OnPlayerBoatUI,
                       RaftMover, StartTripButtonUI, StartTripUI, TravelManager>();
}

} // namespace mt
