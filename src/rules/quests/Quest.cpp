/*
 * Joins a quest's own design row with the rows of two other tables, conditions and requirements,
 * that carry its id.
 */
#include "rules/quests/Quest.h"

#include "rules/design/Definitions.h"

namespace mt {

Quest Quest::From(const QuestConfig& config) {
    Quest quest{.QuestId = config.Id,
                .QuestIconName = config.QuestIconName,
                .QuestKeyName = config.GetNameKey(),
                .QuestDescriptionKey = config.GetDescriptionKey(),
                .FromStart = config.FromStart,
                .QuestRewardItem = config.QuestRewardItem,
                .QuestRewardExp = config.QuestRewardExp,
                .QuestRewardMoney = config.QuestRewardMoney,
                .AutoReward = config.AutoReward,
                .QuestDialogueStart = config.QuestDialogueStart,
                .QuestDialogueEnd = config.QuestDialogueEnd};
    // The place in this list becomes the condition's key, under which saves keep start values. If
    // the third and seventh rows match, they get keys 0 and 1; swapping them in the table would
    // pair saved values with the wrong conditions.
    for (const QuestConditionsConfig& row : Definitions::GetAll<QuestConditionsConfig>())
        if (row.QuestId == config.Id)
            quest.QuestConditions.push_back({row.ActionType, row.ActionString, row.ConditionInfo, row.ConditionHelpInfo,
                                             row.ItemIds, row.IconId, row.Counter});
    // A quest with no rows here gets an empty list, which counts as all requirements met.
    for (const QuestRequiresConfig& row : Definitions::GetAll<QuestRequiresConfig>())
        if (row.QuestId == config.Id)
            quest.Requires.push_back({row.QuestRequiresType, row.CompareType, row.Requirement});
    return quest;
}

} // namespace mt
