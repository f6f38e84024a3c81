/*
 * Keeps a record for each registered timed island and works out from its start time how long it
 * stays and when it may return. Starting an island stamps the record; CheckAllIslands later
 * deactivates those whose time is up, which also clears the island's objects and a trader's goods.
 * Forcing an island out only marks its record, so that the next check ends it. The condition
 * checks compare the player's statistics and state with configured rows and change nothing.
 */
#include "rules/world/RandomIslandsGeneratorModule.h"

#include "engine/base/Log.h"
#include "rules/Lookup.h"
#include "rules/Timers.h"
#include "rules/design/Definitions.h"
#include "rules/economy/TradeIslandModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/world/BuildModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "rules/world/RaftTravelModule.h"

namespace mt {
namespace {

const std::string& NameOfEntry(const std::pair<const int32_t, RandomGenIsland>& entry) { return entry.second.Name; }

// An id without a definition counts as no trader.
bool IsTrader(std::string_view id) {
    const auto* island = Definitions::TryGet<Island>(id);
    return island && island->IslandType == IslandType::TraderIsland;
}

// Caps only the upper end: 3000000000 seconds become 2147483647 rather than wrapping to a negative
// number.
int AsInt(int64_t seconds) { return static_cast<int>(std::min<int64_t>(seconds, INT32_MAX)); }

} // namespace

void IslandCondition::AddToList(const ConditionConfig& row) {
    Conditions.push_back({row.ConditionType, row.CompareType, row.TemporaryType, row.Counter, row.ItemId});
    RefreshTimer = row.ConditionCooldown;
}

void RandomIslandsGeneratorModule::AfterSetState() {
    // The result is dropped; the lookup runs for its check that every configured island has a
    // definition, which IsSceneRandomIsland relies on later.
    for (const RandomIslandConfig& config : Definitions::GetAll<RandomIslandConfig>())
        Definitions::Require<Island>(config.IslandName);
}

const RandomGenIsland& RandomIslandsGeneratorModule::Require(std::string_view id) const {
    return RequireBy(State.AllRandomIslands, NameOfEntry, id).second;
}

// The pointer leads into a map node, so adding other islands leaves it valid, but Reset does not.
RandomGenIsland* RandomIslandsGeneratorModule::TryEdit(std::string_view id) {
    auto* entry = FindBy(State.AllRandomIslands, NameOfEntry, id);
    return entry ? &entry->second : nullptr;
}

void RandomIslandsGeneratorModule::SetIsland(std::string_view id) {
    if (!TryEdit(id)) SetNewIsland(id);
}

void RandomIslandsGeneratorModule::SetNewIsland(std::string_view id) {
    // The key is the number of entries so far: 0 for the first island, 1 for the second. That
    // stays free because entries are never erased one by one. Nothing here looks for the same id,
    // so SetIsland does that first.
    State.AllRandomIslands.emplace(State.AllRandomIslands.size(), RandomGenIsland{.Name = std::string(id)});
}

void RandomIslandsGeneratorModule::StartRandomIsland(std::string_view id, int lifetime, int refreshTime) {
    RandomGenIsland* island = TryEdit(id);
    if (!island) return;
    island->LifeTime = lifetime;
    island->StartTime = SharedTime::GetTimestamp();
    // Must come before IsActive is set: a trader gets new goods only when it appears, while
    // starting an active one again just renews its times.
    if (!island->IsActive && IsTrader(id)) Get<TradeIslandModule>().CreateNew();
    island->IsActive = true;
    island->RefreshTimer = refreshTime;
    PushEvent(IslandShowEvent{island->Name});
}

void RandomIslandsGeneratorModule::DeactivateRandomIsland(std::string_view id) {
    RandomGenIsland* record = TryEdit(id);
    if (!record) return;
    // The record is closed before the definition is tested, so an island that has lost its
    // definition still ends and is announced. StartTime and LifeTime stay, because
    // GetTimeToSpawnLeft counts from them.
    record->IsActive = false;
    record->ForceDeactivate = false;
    const auto* island = Definitions::TryGet<Island>(id);
    PushEvent(IslandDeactivateEvent{record->Name});
    if (!island) return;
    Get<IslandObjectsModule>().RemoveIslandInfo(island->SceneName, true);
    if (IsTrader(island->Id)) Get<TradeIslandModule>().ForceDisable();
}

void RandomIslandsGeneratorModule::CheckAllIslands() {
    // Deactivating edits the entry in place and erases nothing, so the loop may go on. An island
    // spared because the raft is there is tried again at the next call.
    for (const auto& [key, island] : State.AllRandomIslands)
        if (island.IsActive && GetTimeLeft(island.Name) == 0 && Get<RaftTravelModule>().GetToTravel() != island.Name)
            DeactivateRandomIsland(island.Name);
}

void RandomIslandsGeneratorModule::DeactivateTraderIslands() {
    for (const auto& [key, island] : State.AllRandomIslands)
        if (IsTrader(island.Name)) ForceDeactivateIsland(island.Name);
}

void RandomIslandsGeneratorModule::ForceDeactivateIsland(std::string_view id) {
    // GetIslandActive throws for an unknown id, so TryEdit cannot give null here.
    if (GetIslandActive(id)) TryEdit(id)->ForceDeactivate = true;
}

int RandomIslandsGeneratorModule::GetTimeLeft(std::string_view id) const {
    const RandomGenIsland& island = Require(id);
    return island.IsActive && !island.ForceDeactivate ? AsInt(SecondsLeft(island.StartTime, island.LifeTime)) : 0;
}

int RandomIslandsGeneratorModule::GetTimeToSpawnLeft(std::string_view id) const {
    const RandomGenIsland& island = Require(id);
    // The wait counts from the start of the last appearance, not from its end: with a lifetime of
    // 600 and a refresh time of 300, 700 s are left 200 s after the start, even if the island was
    // deactivated early.
    const int64_t left = MillisecondsUntil(SecondsLater(island.StartTime, island.LifeTime + island.RefreshTimer));
    Log::Info(" cannot spawn island {} {} and timer is {}", id, left > 0, left / 1000);
    return AsInt(left / 1000);
}

int RandomIslandsGeneratorModule::GetAcitveIslandCount() const {
    return std::ranges::count_if(State.AllRandomIslands, [](const auto& entry) { return entry.second.IsActive; });
}

// Goes by the definitions, so it is also true for an island that is not registered or not active.
bool RandomIslandsGeneratorModule::IsSceneRandomIsland(std::string_view scene) {
    return std::ranges::any_of(Definitions::GetAll<RandomIslandConfig>(), [&](const RandomIslandConfig& config) {
        return Definitions::Require<Island>(config.IslandName).SceneName == scene;
    });
}

bool RandomIslandsGeneratorModule::CheckConditionByType(const Condition& condition) const {
    using enum ActionType;
    // This holds for Buildings too, although that case makes no other use of the compare type.
    if (condition.CompareType == CompareType::None) return false;
    const auto compare = [&](int value) {
        return ConfigUtils::CompareByType(condition.CompareType, value, condition.Counter);
    };
    switch (condition.ConditionType) {
        case Interact:
        case Use:
        case Harvest:
        case Get:
        case Build:
        case Travel:
        case Kill:
        case Craft:
        case SpendEnergy:
        case Smelt:
            // Get is spelled Module::Get in this method because the using enum above brings in an
            // enumerator of that name, which hides the inherited method.
            return compare(
                Module::Get<StatisticModule>().GetStatisticCount(condition.ConditionType, condition.CompareId));
        case PlayerEnergy: return compare(Module::Get<EnergyModule>().GetCurrentEnergy());
        case PlayerLevel: return compare(Module::Get<ExperienceModule>().GetLvl());
        case EventIslandCounter: return compare(GetAcitveIslandCount());
        // Counter serves as the argument of HasPiece here, not as an amount to compare with.
        case Buildings: return Module::Get<BuildModule>().HasPiece(condition.Counter);
        case StartRecipeCraft:
        // These two are refused loudly, whereas a type that the switch does not list just counts
        // as not met.
        case PrebuildRecovery: throw Error("Condition Type {} is not valid!", NameOf(condition.ConditionType));
        default: return false;
    }
}

bool RandomIslandsGeneratorModule::CheckTemporaryByType(const Condition& condition) const {
    if (condition.TemporaryTypes == TemporaryStats::None) return false;
    if (condition.TemporaryTypes != TemporaryStats::LastIsland)
        throw Error("TemporaryTypes Condition Type {} is not valid!", NameOf(condition.TemporaryTypes));
    return Get<StatisticModule>().GetTempStats(TemporaryStats::LastIsland, condition.CompareId);
}

} // namespace mt
