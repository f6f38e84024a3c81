/*
 * Decides what the player is told when the world map opens: a new timed island, or else special
 * offers once the store is initialized. `RunEvents` asks the generator first, which groups the
 * condition rows, picks the first group that holds and has rested long enough, and starts its
 * island through the rules module. `EventIslandShow` then announces that island and can send the
 * camera to it. The lifetimes and rest periods themselves are kept by the rules module.
 */
#include "world/map/TimedIslands.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/SimpleUI.h"
#include "rules/design/Definitions.h"
#include "rules/world/RandomIslandsGeneratorModule.h"
#include "screens/purchases/StoreManager.h"
#include "screens/shop/SpecialOffers.h"
#include "world/map/AreaIsland.h"
#include "world/map/CameraMover.h"
#include "world/travel/TravelManager.h"

namespace mt {
namespace {

/// Of the time of a slow trip: the life of an island that only a fast trip may reach.
constexpr float FleetingShare = 0.8f;

RandomIslandsGeneratorModule& Timed() { return Rules<RandomIslandsGeneratorModule>(); }

// Gathers the rows by `ConditionID`. The pool comes from the first row of a group; later rows only
// add their conditions, so a different pool in them has no effect.
OrderedMap<std::string, IslandCondition> LoadConditions() {
    OrderedMap<std::string, IslandCondition> groups;
    for (const ConditionConfig& row : Definitions::GetAll<ConditionConfig>()) {
        IslandCondition& group = groups[row.ConditionID];
        if (group.Conditions.empty()) group.IslandPool = row.IslandPool;
        group.AddToList(row);
    }
    return groups;
}

// Either check is enough for a condition to count as met.
bool Holds(const Condition& condition) {
    return Timed().CheckConditionByType(condition) || Timed().CheckTemporaryByType(condition);
}

} // namespace

bool RandomIslandGenerator::SetRandomIslands() {
    // Run at once as well as on the repeat below, so that the choice of an island does not rest on
    // a state that has yet to be checked.
    Timed().CheckAllIslands();
    Every(
        1, [] { Timed().CheckAllIslands(); }, 1);
    for (const auto& [id, group] : LoadConditions()) {
        // All conditions of a group must hold together. The rest period is looked up by the first
        // island of the pool, the same one that `SpawnIsland` starts.
        if (!std::ranges::all_of(group.Conditions, Holds) || Timed().GetTimeToSpawnLeft(group.IslandPool.at(0)) > 0)
            continue;
        SpawnIsland(group);
        // True also when `SpawnIsland` starts nothing because the island is active or has no
        // route. Special offers are then left out for this visit, and later groups are not tried.
        return true;
    }
    return false;
}

void RandomIslandGenerator::SpawnIsland(const IslandCondition& group) {
    const std::string& name = group.IslandPool.front();
    const auto* config = Definitions::Get<RandomIslandConfig>(
        [&](const RandomIslandConfig& candidate) { return candidate.IslandName == name; });
    // A pool that names an island without a `RandomIslandConfig` is an error in the data, unlike
    // the ordinary cases below, which end quietly.
    if (!config) throw Error("ERROR WHILE FINDING ISLAND FROM POOL");
    const Route* route = TravelManager::GetRouteTo(name);
    if (!route || Timed().GetIslandActive(name)) return;
    const int lifetime =
        config->CanReachInTime ? config->LifeTime : RoundToInt(static_cast<float>(route->Distance) * FleetingShare);
    Timed().StartRandomIsland(name, lifetime, group.RefreshTimer);
    SimpleUI::PutOnTop<EventIslandShow>().ShowIsland(name);
}

void GlobalMapEventsController::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_randomIslandGenerator));
    fields.Required(MT_FIELD(_specialOfferManager));
}

Routine GlobalMapEventsController::RunEvents() {
    // Puts the decision off to the next frame, out of the start hook that launched this routine.
    co_await NextFrame();
    if (!_randomIslandGenerator->SetRandomIslands() && StoreManager::Instance()->IsInitialized())
        _specialOfferManager->SetSpecialOffers();
}

void EventIslandShow::Declare(Fields& fields) {
    PopUp::Declare(fields);
    fields.Required(MT_FIELD(_islandImage));
    fields.Required(MT_FIELD(_islandName));
    fields.Required(MT_FIELD(_islandDescription));
    fields.Required(MT_FIELD(_showIsland));
    fields.Required(MT_FIELD(_closeWindow));
}

void EventIslandShow::ShowIsland(const std::string& islandName) {
    const Island& island = Definitions::Require<Island>(islandName);
    _islandName->SetKey(island.GetNameKey());
    _islandDescription->SetKey(island.GetDescriptionKey());
    _islandImage->sprite = Sprite::Load(island.IllustrationPath());
    // The name is captured by value since the button may be tapped long after this call. The
    // island's place is looked up only then.
    _showIsland->onClick.Set(this, [this, islandName] {
        const Vec3 place = TravelManager::Instance()->GetIslandByName(islandName).Owner().Position();
        CameraMover::Instance()->SetPositionToMove(place);
        DisableWindow();
    });
    _closeWindow->onClick.Set(this, &PopUp::DisableWindow);
    ShowWindow();
}

} // namespace mt
