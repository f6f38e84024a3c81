#pragma once

#include <set>

#include "core/logic/ModuleBase.h"
#include "rules/quests/Quest.h"

namespace mt {

enum class QuestParameterType { IsCompleted, IsRewardTaken, IsTracked, IsTaken, IsSeen, StartCounter };

struct ParameterQuestUpdatedEvent {
    mt::QuestParameterType QuestParameterType;
    std::string QuestID;
    bool StateValue = false;
};

// A `Quest` lives as long as its module.

struct QuestTakedEvent {
    const mt::Quest* Quest;
};

struct QuestRewardTakenEvent {
    const mt::Quest* Quest;
};

struct QuestContainerObj {
    /// The hash of the quest's id.
    int32_t QuestId = 0;
    bool IsCompleted = false;
    bool IsRewardTaken = false;
    bool IsTracked = false;
    bool IsTaken = false;
    bool IsSeen = false;
    /// By the condition's key: the statistic from which its progress counts.
    OrderedMap<int32_t, int32_t> StartCounters;

    auto Serialized() {
        return std::tie(QuestId, IsCompleted, IsRewardTaken, IsTracked, IsTaken, IsSeen, StartCounters);
    }
};

struct QuestContainer {
    std::vector<QuestContainerObj> AllQuests;

    auto Serialized() { return std::tie(AllQuests); }
};

/// A quest is taken when its requirements hold, progresses with the statistics, is completed when somebody checks, and
/// then pays. At most one is tracked. An unknown id throws.
class QuestModule : public ModuleBase<QuestContainer> {
public:
    using ModuleBase::ModuleBase;

    /// These two give null when there is none.
    const Quest* GetQuestByID(std::string_view id) const;
    const Quest* GetTrackedQuest() const;
    bool GetQuestState(QuestParameterType type, std::string_view id) const;
    /// These two throw for a quest that was never taken.
    int GetQuestStartCounters(std::string_view id, int conditionKey) const;
    int GetProgress(const Quest& quest, int conditionKey) const;

    /// The quests that are taken and not yet paid. Asking is what takes those whose requirements now hold.
    std::vector<const Quest*> GetActiveQuests();
    void TakeQuest(const Quest& quest);
    /// Completes the quest if all its conditions are met.
    bool CheckQuestCompleted(const Quest& quest);
    /// Pays a completed quest, once. Items that do not fit go to the inbox.
    void CollectReward(std::string_view id);
    void SetQuestState(QuestParameterType type, std::string_view id, bool value);
    /// Appends a fresh record.
    void AddQuest(std::string_view id);

private:
    void AfterSetState() override;
    const QuestContainerObj& RecordOf(std::string_view id) const;
    QuestContainerObj& RecordOf(std::string_view id);
    int ConditionTotal(const QuestConditionObj& condition) const;
    void FillStartCounters(const Quest& quest);
    bool CheckRequiresByType(const RequireCond& requirement) const;
    void UntrackAllBut(const QuestContainerObj& kept);

    std::vector<Quest> _quests;
    /// Paying counts statistics, whose listeners check the quest again.
    std::set<const Quest*> _beingPaid;
};

} // namespace mt
