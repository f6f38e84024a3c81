/*
 * Keeps a list of map regions and whether each is open, seeded from the island definitions so that
 * only the first region starts open.
 */
#include "rules/world/GlobalMapRegionModule.h"

#include "rules/Lookup.h"
#include "rules/design/Definitions.h"
#include "rules/design/WorldRecords.h"

namespace mt {

void GlobalMapRegionModule::MakeDefaultStateProtected() {
    for (const Island& island : Definitions::GetAll<Island>())
        SetRegion(island.Region, island.Region == NameOf(Areas::FirstRegion));
}

void GlobalMapRegionModule::SetRegion(std::string_view name, bool active) {
    // A known region keeps its flag, so islands that share a region add it once.
    if (!FindBy(State.AllRegions, &Region::RegionName, name)) AddRegion(name, active);
}

bool GlobalMapRegionModule::IsRegionActive(std::string_view name) const {
    return RequireBy(State.AllRegions, &Region::RegionName, name).IsActive;
}

void GlobalMapRegionModule::ChangeRegionState(std::string_view name, bool active) {
    RequireBy(State.AllRegions, &Region::RegionName, name).IsActive = active;
}

void GlobalMapRegionModule::ActivateDeactivateRegion(std::string_view name, bool active) {
    // Checked first because ChangeRegionState throws for an unknown name. The event is sent even
    // if the flag already had this value.
    if (!FindBy(State.AllRegions, &Region::RegionName, name)) return;
    ChangeRegionState(name, active);
    PushEvent(RegionUpdateEvent());
}

} // namespace mt
