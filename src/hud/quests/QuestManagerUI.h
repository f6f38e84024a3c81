/*
 * Declares the quest window and the panel that shows one chosen quest in full. The window pairs
 * quests with their list rows and remembers the chosen quest by address, while the panel is given
 * a quest through `SetQuestInfo` and is switched off through `DisableInfoPanel`.
 */
#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "engine/ui/RowList.h"
#include "kit/RedrawOnChange.h"

namespace mt {

class QuestConditionUI;
class QuestItem;
class QuestRewardItem;
struct Quest;

/// The chosen quest in full: its story, goals and rewards.
class QuestInfoIU : public Component {
public:
    void Declare(Fields& fields) override;

    void SetQuestInfo(const Quest& quest);
    void DisableInfoPanel() { Owner().SetActive(false); }

private:
    Ref<Image> _questInfoImage;
    Ref<Label> _questName, _questDescription;
    Ref<Node> _conditionPanel, _questRewardPanel;
    TemplatePath _conditionObject, _questRewardObj;
    RowList<QuestConditionUI> _conditions;
    RowList<QuestRewardItem> _rewards;
};

/// The quest window, whose second tab holds the daily rewards. Opening it takes new quests and completes finished ones.
class QuestManagerUI : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void ShowDailyBadge();
    void ShowTab(bool daily);
    void Configure();
    void Choose(const Quest& quest);
    void Track(bool state);
    void Collect();
    void Refresh();

    Ref<Node> _questListPanel, _noQuestPanel, _questContainer, _dailyContainer, _dailyRewardNotifObject;
    TemplatePath _questListObject;
    RowList<QuestItem> _rows;
    Ref<QuestInfoIU> _questInfo;
    Ref<Button> _trackButton, _collectRewardButton, _exitButton;
    Ref<Label> _trackButtonText;
    Ref<Toggle> _dailyToggleButton;

    // Keyed by address, not by `QuestId`, so a quest must stay where it is in memory for as long
    // as its entry is used.
    OrderedMap<const Quest*, Ref<QuestItem>> _allQuestsList;
    // Borrowed, not owned. It is null until a quest is chosen, so check it before use.
    const Quest* _currentQuest = nullptr;
    bool _stale = true;
    RedrawOnChange _dailyBadge;
};

} // namespace mt
