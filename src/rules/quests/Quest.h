#pragma once

#include <string>
#include <vector>

#include "rules/design/QuestRecords.h"

namespace mt {

/// A goal of a quest: so many actions of a kind, counted over some ids.
struct QuestConditionObj {
    ActionType Type = ActionType::None;
    std::string ActionString;
    std::string ConditionInfo;
    std::string ConditionHelpInfo;
    std::vector<std::string> ItemIds;
    std::string IconName;
    int Counter = 0;
};

/// What must hold before a quest is offered.
struct RequireCond {
    ActionType RequiresType = ActionType::None;
    mt::CompareType CompareType = CompareType::None;
    /// A number, or a quest's id.
    std::string Reqirement;
};

/// A quest's design records, put together.
struct Quest {
    static Quest From(const QuestConfig& config);

    std::string QuestId;
    std::string QuestIconName;
    std::string QuestKeyName;
    std::string QuestDescriptionKey;
    /// Only what is done after taking the quest counts.
    bool FromStart = false;
    ItemCounts QuestRewardItem;
    int QuestRewardExp = 0;
    int QuestRewardMoney = 0;
    std::vector<RequireCond> Requires;
    /// A condition's key is its index.
    std::vector<QuestConditionObj> QuestConditions;
    bool AutoReward = false;
    std::vector<std::string> QuestDialogueStart;
    std::vector<std::string> QuestDialogueEnd;
};

} // namespace mt
