/*
 * Shows and hides the islands of the world map and keeps their markers. CanTravel reads two
 * things, the region's state in the rules and whether the model is active, so hiding a model also
 * makes its island impossible to choose. A random island listens for its show and deactivate
 * events while enabled, and moves its model between the two heights.
 */
#include "world/map/AreaIsland.h"

#include "host/Game.h"
#include "rules/design/Definitions.h"
#include "rules/world/RaftTravelModule.h"
#include "rules/world/RandomIslandsGeneratorModule.h"
#include "world/map/IslandMarkers.h"

namespace mt {

void AreaIsland::Declare(Fields& fields) {
    fields.Required(MT_FIELD(nameKey));
    fields.Optional(MT_FIELD(_region));
    fields.Required(MT_FIELD(_islandModel));
    fields.Optional(MT_FIELD(_swimToPoint));
    fields.Optional(MT_FIELD(_onIslandIcon));
    fields.Optional(MT_FIELD(_onIslandIconOffsetPos));
    fields.Optional(MT_FIELD(_onIslandIconOffset));
}

const Island& AreaIsland::Config() const { return Definitions::Require<Island>(nameKey); }

bool AreaIsland::CanTravel() const {
    return Rules<GlobalMapRegionModule>().IsRegionActive(NameOf(_region)) && _islandModel->IsActive();
}

void AreaIsland::SetIsland(bool active) {
    // A hidden island returns before it subscribes, so region updates do not reach it from here.
    if (!active) return _islandModel->SetActive(false);
    Events().SubscribeTo<RegionUpdateEvent>(this, &AreaIsland::SetIslandIcon);
    // Called once directly too, since the region may already be open and no update would then
    // follow.
    SetIslandIcon();
}

void AreaIsland::SetIslandIcon() {
    if (!CanTravel()) return;
    if (_currentOnIslandIcon) _currentOnIslandIcon->Destroy();
    _currentOnIslandIcon = IslandMarker::Create(_onIslandIcon, *this, Owner(), _onIslandIconOffsetPos);
}

void AreaIslandRandom::Declare(Fields& fields) {
    AreaIsland::Declare(fields);
    fields.Optional(MT_FIELD(_hidePos));
}

void AreaIslandRandom::OnEnable() {
    Rules<RandomIslandsGeneratorModule>().SetIsland(nameKey);
    Events().SubscribeTo(this, &AreaIslandRandom::OnIslandShow);
    Events().SubscribeTo(this, &AreaIslandRandom::OnIslandDeactivate);
}

void AreaIslandRandom::OnDisable() {
    Events().UnSubscribeTo(this, &AreaIslandRandom::OnIslandShow);
    Events().UnSubscribeTo(this, &AreaIslandRandom::OnIslandDeactivate);
}

// The raft's destination counts as current, which keeps that island afloat even when its time runs
// out.
bool AreaIslandRandom::IsCurrent() const { return Rules<RaftTravelModule>().GetToTravel() == nameKey; }

Routine AreaIslandRandom::ShowIfThere() {
    // The map's own start hides it first.
    co_await NextFrame();
    if (IsCurrent() || Rules<RandomIslandsGeneratorModule>().GetIslandActive(nameKey)) IslandModel().SetActive(true);
}

void AreaIslandRandom::OnIslandShow(const IslandShowEvent& event) {
    if (event.IslandName != nameKey) return;
    // A sinking still under way would go on pulling the model down and hide it at the end.
    StopRoutines();
    IslandModel().SetLocalPosition(_showPos);
    IslandModel().SetActive(true);
}

void AreaIslandRandom::OnIslandDeactivate(const IslandDeactivateEvent& event) {
    if (event.IslandName == nameKey && !IsCurrent()) Start(Sink());
}

Routine AreaIslandRandom::Sink() {
    Node& model = IslandModel();
    while (glm::distance(model.LocalPosition(), _hidePos) > 0.1f) {
        // Moves one unit a second: from a height of 0 to the default -2 it takes about 1.9
        // seconds, as the loop ends within 0.1.
        model.SetLocalPosition(MoveTowards(model.LocalPosition(), _hidePos, Time::Delta()));
        co_await NextFrame();
    }
    model.SetActive(false);
}

} // namespace mt
