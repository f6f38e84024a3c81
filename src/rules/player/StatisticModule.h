#pragma once

#include <string_view>

#include "core/logic/ModuleBase.h"
#include "rules/design/Conditions.h"

namespace mt {

struct StatisticElement {
    /// Counters by the hash of the id.
    OrderedMap<int32_t, int32_t> StaticticItem;

    auto Serialized() { return std::tie(StaticticItem); }
};

struct Statistic {
    OrderedMap<ActionType, StatisticElement> StatisticDictionary;
    /// The hashes of the remembered texts.
    OrderedMap<mt::TemporaryStats, int32_t> TemporaryStats;

    auto Serialized() { return std::tie(StatisticDictionary, TemporaryStats); }
};

/// Counts what the player has done, by the kind of action and the id of what it was done to.
class StatisticModule : public ModuleBase<Statistic> {
public:
    using ModuleBase::ModuleBase;

    /// The count may be negative.
    void StoreStatitic(ActionType type, std::string_view itemId, int count);
    int GetStatisticCount(ActionType type, std::string_view itemId) const;

    /// Remembers one text of each kind.
    void StoreTempStats(TemporaryStats type, std::string_view information);
    /// Whether this is the text that is remembered.
    bool GetTempStats(TemporaryStats type, std::string_view information) const;

    /// After every count, even of 0: the kind, the id and the new total.
    Signal<ActionType, std::string_view, int> onStatsChanged;
};

} // namespace mt
