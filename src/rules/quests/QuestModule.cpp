/*
 * Leads quests from offered to taken, completed and paid, through flags in saved records. The
 * design side, `_quests`, is built again on loading and joined to the records by the hash of the
 * quest's id. Progress is not stored: it is the present statistics total less a start value fixed
 * when the quest is taken. `SetQuestState` raises the flags and tells listeners; completing a
 * quest there may call `CollectReward`, which calls `SetQuestState` in turn, so both must bear
 * being entered again.
 */
#include "rules/quests/QuestModule.h"

#include <charconv>

#include "engine/base/Log.h"
#include "rules/Lookup.h"
#include "rules/Ports.h"
#include "rules/design/Definitions.h"
#include "rules/design/IdHash.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/world/BuildModule.h"

namespace mt {
namespace {

// `StartCounter` is no flag and ends in the throw, so `GetQuestState` and `SetQuestState` both
// refuse it, the latter before it changes anything.
bool QuestContainerObj::*FlagOf(QuestParameterType type) {
    switch (type) {
        case QuestParameterType::IsCompleted: return &QuestContainerObj::IsCompleted;
        case QuestParameterType::IsRewardTaken: return &QuestContainerObj::IsRewardTaken;
        case QuestParameterType::IsTracked: return &QuestContainerObj::IsTracked;
        case QuestParameterType::IsTaken: return &QuestContainerObj::IsTaken;
        case QuestParameterType::IsSeen: return &QuestContainerObj::IsSeen;
        default: throw Error("type {} is out of range", NameOf(type));
    }
}

int NumberOf(const RequireCond& requirement) {
    const std::string& text = requirement.Reqirement;
    int number = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // `from_chars` reports success even if it stops early, so the end is compared too: "12a"
    // yields 12 but leaves "a", and throws. "-3" passes; "", " 5" and "+5" throw.
    if (error != std::errc() || rest != text.data() + text.size()) throw Error("\"{}\" is no whole number", text);
    return number;
}

} // namespace

void QuestModule::AfterSetState() {
    for (const QuestConfig& config : Definitions::GetAll<QuestConfig>()) {
        // Growing the vector can move its quests, so pointers to them may be handed out only after
        // this loop.
        _quests.push_back(Quest::From(config));
        // A quest that is new to the design gets its record here, or `RecordOf` below would throw.
        if (!FindBy(State.AllQuests, &QuestContainerObj::QuestId, IdHash(config.Id))) AddQuest(config.Id);
        // Filling again gives start values to conditions added to the design since the quest was
        // taken.
        if (RecordOf(config.Id).IsTaken) FillStartCounters(_quests.back());
    }
}

// Does not look for an existing record, and may move the others, so references from `RecordOf` do
// not outlast it.
void QuestModule::AddQuest(std::string_view id) { State.AllQuests.push_back({.QuestId = IdHash(id)}); }

const QuestContainerObj& QuestModule::RecordOf(std::string_view id) const {
    return RequireBy(State.AllQuests, &QuestContainerObj::QuestId, IdHash(id));
}

QuestContainerObj& QuestModule::RecordOf(std::string_view id) {
    return RequireBy(State.AllQuests, &QuestContainerObj::QuestId, IdHash(id));
}

const Quest* QuestModule::GetQuestByID(std::string_view id) const { return FindBy(_quests, &Quest::QuestId, id); }

const Quest* QuestModule::GetTrackedQuest() const {
    const QuestContainerObj* tracked = FindBy(State.AllQuests, &QuestContainerObj::IsTracked, true);
    if (!tracked) return nullptr;
    // Null here too if the tracked quest is no longer in the design.
    return FindBy(
        _quests, [](const Quest& quest) { return IdHash(quest.QuestId); }, tracked->QuestId);
}

bool QuestModule::GetQuestState(QuestParameterType type, std::string_view id) const {
    return RecordOf(id).*FlagOf(type);
}

int QuestModule::GetQuestStartCounters(std::string_view id, int conditionKey) const {
    if (const int32_t* start = Find(RecordOf(id).StartCounters, conditionKey)) return *start;
    throw Error("quest {} has no start value for condition {}", id, conditionKey);
}

int QuestModule::ConditionTotal(const QuestConditionObj& condition) const {
    int total = 0;
    for (const std::string& id : condition.ItemIds)
        total += Get<StatisticModule>().GetStatisticCount(condition.Type, id);
    return total;
}

int QuestModule::GetProgress(const Quest& quest, int conditionKey) const {
    // With a total of 12 and a start of 5 the progress is 7. It is not capped, so it can pass the
    // condition's `Counter`.
    return ConditionTotal(quest.QuestConditions.at(conditionKey)) - GetQuestStartCounters(quest.QuestId, conditionKey);
}

void QuestModule::FillStartCounters(const Quest& quest) {
    auto& counters = RecordOf(quest.QuestId).StartCounters;
    for (int key = 0; key < std::ssize(quest.QuestConditions); ++key) {
        const int total = ConditionTotal(quest.QuestConditions[key]);
        // Leaves an existing start value alone, so filling again on loading does not wipe
        // progress. On the first filling with a total of 12, a `FromStart` quest starts at 12 with
        // progress 0, while another starts at 0 with progress 12. If the total is later 9, a
        // stored 12 is lowered to 9.
        counters.try_emplace(key, quest.FromStart ? total : 0);
        // A statistic can fall, as when furniture is removed.
        counters[key] = std::min(counters[key], total);
    }
}

bool QuestModule::CheckRequiresByType(const RequireCond& requirement) const {
    switch (requirement.RequiresType) {
        case ActionType::PlayerEnergy:
            return ConfigUtils::CompareByType(requirement.CompareType, Get<EnergyModule>().GetCurrentEnergy(),
                                              NumberOf(requirement));
        case ActionType::PlayerLevel:
            return ConfigUtils::CompareByType(requirement.CompareType, Get<ExperienceModule>().GetLvl(),
                                              NumberOf(requirement));
        case ActionType::Buildings: return Get<BuildModule>().HasPiece(NumberOf(requirement));
        case ActionType::OpenRegion:
        case ActionType::SessionCount: return false;
        case ActionType::QuestComplete: {
            // An id without a record means "not yet" instead of an exception. The other quest must
            // be paid, not merely completed.
            const auto* other = FindBy(State.AllQuests, &QuestContainerObj::QuestId, IdHash(requirement.Reqirement));
            return other && other->IsRewardTaken;
        }
        default: throw Error("Condition Type is not valid!");
    }
}

std::vector<const Quest*> QuestModule::GetActiveQuests() {
    const auto holds = [this](const RequireCond& requirement) { return CheckRequiresByType(requirement); };
    std::vector<const Quest*> active;
    for (const Quest& quest : _quests) {
        const QuestContainerObj& record = RecordOf(quest.QuestId);
        // A taken quest stays listed without its requirements being asked again, so spending
        // energy, for one, does not drop it.
        if (record.IsRewardTaken || !(record.IsTaken || std::ranges::all_of(quest.Requires, holds))) continue;
        active.push_back(&quest);
        TakeQuest(quest);
    }
    return active;
}

void QuestModule::TakeQuest(const Quest& quest) {
    if (RecordOf(quest.QuestId).IsTaken) return;
    // First, because the listeners may ask for the progress.
    FillStartCounters(quest);
    SetQuestState(QuestParameterType::IsTaken, quest.QuestId, true);
}

bool QuestModule::CheckQuestCompleted(const Quest& quest) {
    // Progress equal to `Counter` is enough, and a quest without conditions is complete at once.
    for (int key = 0; key < std::ssize(quest.QuestConditions); ++key)
        if (GetProgress(quest, key) < quest.QuestConditions[key].Counter) return false;
    // During the payment the answer is still given, but the flag is not set again, which would
    // push another completion event from inside `CollectReward`.
    if (!_beingPaid.contains(&quest)) SetQuestState(QuestParameterType::IsCompleted, quest.QuestId, true);
    return true;
}

void QuestModule::CollectReward(std::string_view id) {
    const Quest& quest = RequireBy(_quests, &Quest::QuestId, id);
    if (!RecordOf(id).IsCompleted) return Log::Warning("Try to get reawt from not completed quest");
    // `IsRewardTaken` goes up only after the goods are given, so until then `_beingPaid` turns
    // away a nested call: `insert` yields false for a quest already in the set.
    if (RecordOf(id).IsRewardTaken || !_beingPaid.insert(&quest).second) return;

    // `Add` returns how many were taken in: if 7 of 10 fit, the other 3 are mailed.
    for (const auto& [item, count] : quest.QuestRewardItem)
        if (const int left = count - Get<PlayerInventoryModule>().Add(item, count); left > 0)
            Get<MailStorageModule>().AddItem(item, left, quest.QuestId, false, MailStorageModule::ThirtyDays);
    Get<ExperienceModule>().AddExp(quest.QuestRewardExp);
    Get<MoneyModule>().AddMoney(quest.QuestRewardMoney);
    // Must come before the `erase` below, so that one of the two guards holds at every moment.
    SetQuestState(QuestParameterType::IsRewardTaken, quest.QuestId, true);
    SetQuestState(QuestParameterType::IsTracked, quest.QuestId, false);
    _beingPaid.erase(&quest);
}

void QuestModule::SetQuestState(QuestParameterType type, std::string_view id, bool value) {
    using enum QuestParameterType;
    QuestContainerObj& record = RecordOf(id);
    bool& flag = record.*FlagOf(type);
    const Quest& quest = RequireBy(_quests, &Quest::QuestId, id);
    // True only on a change from false to true. Analytics and the taken and reward events depend
    // on it, while the event at the end is pushed on each call, changed or not.
    const bool raised = !std::exchange(flag, value) && value;

    if (type == IsCompleted && value) {
        if (raised) Ports::Analytics->OnQuestDone(id, Get<ExperienceModule>().GetLvl(), Ports::Screen->CurrentScene());
        // An automatic payment runs to its end here, so its events are pushed before the
        // completion event. Otherwise the quest keeps its own tracking while it waits for
        // collection, and the others lose theirs.
        if (quest.AutoReward)
            CollectReward(quest.QuestId);
        else
            UntrackAllBut(record);
    } else if (type == IsRewardTaken && value) {
        if (raised) PushEvent(QuestRewardTakenEvent{&quest});
        if (record.IsTracked) SetQuestState(IsTracked, quest.QuestId, false);
    } else if (type == IsTracked) {
        // Runs for false as well, so untracking one quest leaves none tracked.
        UntrackAllBut(record);
    } else if (type == IsTaken) {
        if (raised) {
            PushEvent(QuestTakedEvent{&quest});
            Ports::Analytics->OnQuestTaken(quest.QuestId, Get<ExperienceModule>().GetLvl(),
                                           Ports::Screen->CurrentScene());
        }
        Log::Info("OnQuestStateUpdated dfjhdaskghfdsghkljdashgdfjsg");
    }
    PushEvent(ParameterQuestUpdatedEvent{type, quest.QuestId, value});
}

void QuestModule::UntrackAllBut(const QuestContainerObj& kept) {
    // Compares addresses, so `kept` must be an element of this list and not a copy. The cleared
    // records push no events.
    for (QuestContainerObj& record : State.AllQuests)
        if (&record != &kept) record.IsTracked = false;
}

} // namespace mt
