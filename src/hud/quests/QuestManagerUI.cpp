/*
 * Fills the quest window: a list of open quests, the details of the chosen one, and a second tab
 * for daily rewards. Enabling the window only marks it stale, and the next frame runs Configure,
 * which rebuilds the rows and chooses a quest. Choose sets _currentQuest, on which the buttons
 * act, and Refresh then brings rows and buttons in line with it. _currentQuest is null when the
 * list is empty, so code that uses it must either check or run after Choose.
 */
#include "hud/quests/QuestManagerUI.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "hud/notifications/QuestNotification.h"
#include "hud/quests/QuestRows.h"
#include "kit/Icons.h"
#include "kit/hints/TouchHandlers.h"
#include "rules/design/Definitions.h"
#include "rules/economy/DailyRewardsModule.h"
#include "rules/quests/QuestModule.h"

namespace mt {

using enum QuestParameterType;

void QuestInfoIU::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_questInfoImage));
    fields.Required(MT_FIELD(_questName));
    fields.Required(MT_FIELD(_questDescription));
    fields.Required(MT_FIELD(_conditionPanel));
    fields.Required(MT_FIELD(_conditionObject));
    fields.Required(MT_FIELD(_questRewardPanel));
    fields.Required(MT_FIELD(_questRewardObj));
}

void QuestInfoIU::SetQuestInfo(const Quest& quest) {
    Owner().SetActive(true);
    _questInfoImage->sprite = LoadIcon(quest.QuestIconName);
    _questName->SetKey(quest.QuestKeyName);
    _questDescription->SetKey(quest.QuestDescriptionKey);

    _conditions.Show(_conditionPanel, _conditionObject, quest.QuestConditions,
                     [&quest](QuestConditionUI& row, const QuestConditionObj& condition, int key) {
                         // Progress is stored by the condition's position in the quest, so the
                         // rows keep the quest's own order.
                         row.SetCondition(Rules<QuestModule>().GetProgress(quest, key), condition);
                     });

    struct Reward {
        SpritePtr icon;
        int count;
        /// Null for points and coins, which have no hint.
        const GameItem* item;
    };
    std::vector<Reward> rewards;
    // Points come first, then coins, then items; a zero amount gets no cell.
    if (quest.QuestRewardExp != 0) rewards.push_back({LoadIcon("exp_icon"), quest.QuestRewardExp, nullptr});
    if (quest.QuestRewardMoney != 0) rewards.push_back({LoadIcon("coins_icon"), quest.QuestRewardMoney, nullptr});
    for (const auto& [id, count] : quest.QuestRewardItem)
        rewards.push_back({LoadIcon(Definitions::Item(id)), count, &Definitions::Item(id)});
    _rewards.Show(_questRewardPanel, _questRewardObj, rewards, [](QuestRewardItem& cell, const Reward& reward) {
        cell.SetQuestReward(reward.icon, reward.count);
        // Cells are reused: one that held an item for the last quest and now shows coins would
        // keep the item's hint if it were not cleared. A cell that never had a hint gets no
        // handler.
        if (reward.item)
            cell.Owner().GetOrAdd<HintTouchHandler>().Setup(reward.item);
        else if (const auto hint = cell.Owner().Get<HintTouchHandler>())
            hint->Setup(nullptr);
    });
    // A long row starts at the left edge; a short one stands in the middle.
    _questRewardPanel->Require<Layout>().align.min.x = _rewards.Count() < 6 ? 0.5f : 0;
}

void QuestManagerUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_questListPanel));
    fields.Required(MT_FIELD(_questListObject));
    fields.Required(MT_FIELD(_noQuestPanel));
    fields.Required(MT_FIELD(_questInfo));
    fields.Required(MT_FIELD(_trackButton));
    fields.Required(MT_FIELD(_trackButtonText));
    fields.Required(MT_FIELD(_collectRewardButton));
    fields.Required(MT_FIELD(_exitButton));
    fields.Required(MT_FIELD(_questContainer));
    fields.Required(MT_FIELD(_dailyToggleButton));
    fields.Required(MT_FIELD(_dailyContainer));
    fields.Required(MT_FIELD(_dailyRewardNotifObject));
}

void QuestManagerUI::OnCreate() {
    ShowTab(false);
    _dailyToggleButton->onChanged.Add(this, &QuestManagerUI::ShowTab);
    _exitButton->onClick.Add(this, [this] { Owner().SetActive(false); });
    _collectRewardButton->onClick.Add(this, &QuestManagerUI::Collect);
    // Works as a toggle: it tracks the chosen quest if another or none is tracked, and otherwise
    // stops tracking it.
    _trackButton->onClick.Add(this, [this] { Track(Rules<QuestModule>().GetTrackedQuest() != _currentQuest); });
    // The wait for the next reward can run out without an event, hence the look every second.
    _dailyBadge.Watch(this, &QuestManagerUI::ShowDailyBadge).On<DailyRewardTakenEvent>().EverySecond();
}

// Not configured here, because merely loading the view enables it for a moment.
void QuestManagerUI::OnEnable() { _stale = true; }

void QuestManagerUI::OnFrame() {
    // The flag is cleared as it is read, so the list is built once for each time the window is
    // enabled.
    if (std::exchange(_stale, false)) Configure();
}

void QuestManagerUI::ShowDailyBadge() {
    _dailyRewardNotifObject->SetActive(Rules<DailyRewardsModule>().TimeToNextReward() == 0);
}

void QuestManagerUI::ShowTab(bool daily) {
    _questContainer->SetActive(!daily);
    _dailyContainer->SetActive(daily);
}

void QuestManagerUI::Configure() {
    auto& quests = Rules<QuestModule>();
    _allQuestsList.clear();
    std::vector<const Quest*> open;
    for (const Quest* quest : quests.GetActiveQuests()) {
        quests.CheckQuestCompleted(*quest);
        // That check pays a quest which pays by itself.
        if (!quests.GetQuestState(IsRewardTaken, quest->QuestId)) open.push_back(quest);
    }
    _rows.Show(_questListPanel, _questListObject, open, [this](QuestItem& row, const Quest* quest) {
        // The row's callback keeps a bare pointer, so the quest must outlive the row.
        row.SetQuest(*quest, [this, quest] { Choose(*quest); });
        _allQuestsList[quest] = row;
    });

    _noQuestPanel->SetActive(_allQuestsList.empty());
    // Cleared before the early return, so that Track does nothing when no quest is left.
    _currentQuest = nullptr;
    if (_allQuestsList.empty()) return _questInfo->DisableInfoPanel();
    const Quest* tracked = quests.GetTrackedQuest();
    // The tracked quest may be null or already paid and so not in the list; the front one is
    // chosen then.
    Choose(_allQuestsList.contains(tracked) ? *tracked : *_allQuestsList.front().first);
    _questListPanel->GetInParents<ScrollView>()->Reveal(_allQuestsList[_currentQuest]->Owner().Require<Rect>());
}

void QuestManagerUI::Choose(const Quest& quest) {
    auto& quests = Rules<QuestModule>();
    // Marks the quest as seen, after which the HUD no longer starts tracking it by itself until it
    // is completed.
    if (!quests.GetQuestState(IsSeen, quest.QuestId)) quests.SetQuestState(IsSeen, quest.QuestId, true);
    _currentQuest = &quest;
    _questInfo->SetQuestInfo(quest);
    Refresh();
}

void QuestManagerUI::Track(bool state) {
    if (!_currentQuest) return;
    Rules<QuestModule>().SetQuestState(IsTracked, _currentQuest->QuestId, state);
    Refresh();
}

void QuestManagerUI::Collect() {
    Rules<QuestModule>().CollectReward(_currentQuest->QuestId);
    // Drops the paid quest from the list and chooses another, which the next line then tracks.
    // After collecting A from A and B, B is chosen and tracked; with no quest left, Track returns
    // at once.
    Configure();
    Track(true);
}

void QuestManagerUI::Refresh() {
    // All rows are told their state, since the choice takes the mark from one row and gives it to
    // another.
    for (const auto& [quest, row] : _allQuestsList) row->ShowState(quest == _currentQuest);
    const auto& quests = Rules<QuestModule>();
    const bool completed = quests.GetQuestState(IsCompleted, _currentQuest->QuestId);
    _trackButtonText->SetKey(quests.GetTrackedQuest() == _currentQuest ? "stop_track_quest" : "track_quest");
    // The two buttons exclude each other: a completed quest can only be collected here, and an
    // unfinished one only tracked or untracked.
    _collectRewardButton->Owner().SetActive(completed);
    _trackButton->Owner().SetActive(!completed);
}

} // namespace mt
