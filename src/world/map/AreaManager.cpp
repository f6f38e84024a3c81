/*
 * Keeps the map's regions in step with the rules, their covers and the box that the camera may
 * roam. Reaching a lighthouse sends the camera to the region, fades its cover and then tells the
 * rules that it is open.
 */
#include "world/map/AreaManager.h"

#include "host/Game.h"
#include "rules/world/RaftTravelModule.h"
#include "world/map/CameraMover.h"

namespace mt {
namespace {

void Cover(const AreaModel& area, float blend) {
    if (area._regionMaterial) area._regionMaterial->SetFloat("_blend", blend);
}

} // namespace

void AreaModel::Declare(Fields& fields) {
    fields.Required(MT_FIELD(AreaName));
    fields.Optional(MT_FIELD(AreaEnabled));
    fields.Optional(MT_FIELD(NeededLighthouse));
    fields.Required(MT_FIELD(MinX));
    fields.Required(MT_FIELD(MaxX));
    fields.Required(MT_FIELD(MinZ));
    fields.Required(MT_FIELD(MaxZ));
    fields.Optional(MT_FIELD(LookPoint));
    fields.Optional(MT_FIELD(_regionMaterial));
}

void AreaManager::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_areas));
    fields.Optional(MT_FIELD(_camMoveDelta));
}

void AreaManager::OnStart() {
    Events().SubscribeTo(this, &AreaManager::OnIslandReached);
    auto& regions = Rules<GlobalMapRegionModule>();
    for (AreaModel& area : _areas) {
        regions.SetRegion(NameOf(area.AreaName), area.AreaEnabled);
        // Read back because the rules have the last word: their answer replaces the flag from
        // content.
        area.AreaEnabled = regions.IsRegionActive(NameOf(area.AreaName));
    }
    ShowAreas();
}

void AreaManager::ShowAreas() {
    for (const AreaModel& area : _areas) {
        Cover(area, area.AreaEnabled ? 0 : 1);
        // The box only grows, so this may run again after a region opens. It is one box round the
        // open regions, gaps included: x from 0 to 100 and from 200 to 300 give 0 to 300.
        if (area.AreaEnabled) _moveArea.Add(Bounds{{area.MinX, 0, area.MinZ}, {area.MaxX, 0, area.MaxZ}});
    }
}

bool AreaManager::CanMoveCam(Vec3 camPos) const {
    // Height is ignored. With an edge at x = 100 and a margin of 10, 109 passes and 110 does not.
    const Vec3 beyond = glm::abs(camPos - GetClampedVector3(camPos));
    return beyond.x < _camMoveDelta && beyond.z < _camMoveDelta;
}

void AreaManager::OnIslandReached(const IslandReachedEvent& event) {
    for (AreaModel& area : _areas)
        if (area.NeededLighthouse == event.IslandName && !area.AreaEnabled) Start(EnableArea(&area));
}

// Keeps a pointer into _areas across frames, so the vector must not be resized meanwhile. The flag
// is set before the first wait, so a second arrival does not start another fade.
Routine AreaManager::EnableArea(AreaModel* area) {
    area->AreaEnabled = true;
    CameraMover::Instance()->SetPositionToMove(area->LookPoint);
    for (float blend = 1; blend >= 0; blend -= Time::Delta()) {
        Cover(*area, blend);
        co_await NextFrame();
    }
    // The fade takes about a second and may stop just above 0; this sets the cover to exactly 0
    // and widens the camera's box.
    ShowAreas();
    Rules<GlobalMapRegionModule>().ActivateDeactivateRegion(NameOf(area->AreaName), true);
}

} // namespace mt
