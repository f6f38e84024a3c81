/*
 * Keeps running totals per action and hashed id, and one remembered hash per kind of temporary
 * text. The ids themselves are not stored, so they cannot be listed from here.
 */
#include "rules/player/StatisticModule.h"

#include "rules/design/IdHash.h"

namespace mt {

void StatisticModule::StoreStatitic(ActionType type, std::string_view itemId, int count) {
    // Creates a missing counter at 0.
    int32_t& counter = State.StatisticDictionary[type].StaticticItem[IdHash(itemId)];
    counter = static_cast<int32_t>(int64_t{counter} + count);
    onStatsChanged.Raise(type, itemId, counter);
}

int StatisticModule::GetStatisticCount(ActionType type, std::string_view itemId) const {
    const StatisticElement* element = Find(State.StatisticDictionary, type);
    // Looks up without creating, so that asking leaves the saved state unchanged; what was never
    // counted is 0.
    const int32_t* counter = element ? Find(element->StaticticItem, IdHash(itemId)) : nullptr;
    return counter ? *counter : 0;
}

void StatisticModule::StoreTempStats(TemporaryStats type, std::string_view information) {
    State.TemporaryStats[type] = IdHash(information);
}

bool StatisticModule::GetTempStats(TemporaryStats type, std::string_view information) const {
    const int32_t* remembered = Find(State.TemporaryStats, type);
    return remembered && *remembered == IdHash(information);
}

} // namespace mt
