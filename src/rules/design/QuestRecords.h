#pragma once

#include <string>
#include <vector>

#include "rules/design/Conditions.h"
#include "rules/design/Localizable.h"

// Design records of the player's progress: levels and quests.

namespace mt {

struct ExperienceDef {
    int Lvl = 0;
    /// The total experience at which the level is reached.
    int XpAbs = 0;

    void Declare(Fields& fields);
};

struct QuestConfig : Localizable {
    /// Only what is done after taking the quest counts.
    bool FromStart = false;
    /// Among the item icons.
    std::string QuestIconName;
    ItemCounts QuestRewardItem;
    int QuestRewardExp = 0;
    int QuestRewardMoney = 0;
    /// Pays as soon as it is complete.
    bool AutoReward = false;
    /// Localization keys of the mentor's lines.
    std::vector<std::string> QuestDialogueStart;
    std::vector<std::string> QuestDialogueEnd;

    void Declare(Fields& fields);
};

/// One goal of a quest.
struct QuestConditionsConfig {
    std::string QuestId;
    std::string ActionString;
    mt::ActionType ActionType = ActionType::None;
    /// Their counts are summed.
    std::vector<std::string> ItemIds;
    std::string IconId;
    int Counter = 0;
    /// Localization keys of the goal and of its hint.
    std::string ConditionInfo;
    std::string ConditionHelpInfo;

    void Declare(Fields& fields);
};

/// One precondition for taking a quest.
struct QuestRequiresConfig {
    std::string QuestId;
    ActionType QuestRequiresType = ActionType::None;
    mt::CompareType CompareType = CompareType::None;
    /// A number, or the id of the quest that must be complete.
    std::string Requirement;

    void Declare(Fields& fields);
};

} // namespace mt
