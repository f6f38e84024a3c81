/*
 * Shows one quest's rewards in a panel that slides in, rests and slides out by itself or on the
 * close button. Show starts both slides at once, the second with a delay, and both write alpha and
 * position through Place. Whatever interrupts them must therefore cancel the running tasks first.
 * The node's active flag doubles as the answer to IsShowing, so the panel starts inactive and the
 * end of the slide out frees it for the next notice.
 */
#include "hud/notifications/QuestNotification.h"

#include "engine/ui/Ui.h"
#include "kit/Icons.h"
#include "rules/design/Definitions.h"
#include "rules/quests/Quest.h"

namespace mt {

void QuestRewardItem::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_rewardItemImage));
    fields.Required(MT_FIELD(_rewardItemCounter));
}

void QuestRewardItem::SetQuestReward(const SpritePtr& image, std::string_view count) {
    _rewardItemImage->sprite = image;
    _rewardItemImage->drawn = image != nullptr;
    _rewardItemCounter->SetText(count);
}

void QuestNotification::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_btnClose));
    fields.Required(MT_FIELD(_questName));
    fields.Required(MT_FIELD(_title));
    fields.Required(MT_FIELD(_items));
    // ShowRewards subtracts one from the number of cells, which would wrap round on an empty list.
    fields.Check(!_items.empty(), "_items", "needs a cell");
    fields.Required(MT_FIELD(_andAnotherSlot));
    fields.Required(MT_FIELD(_transformToMove));
}

void QuestNotification::OnCreate() {
    _btnClose->onClick.Add(this, &QuestNotification::Close);
    Owner().SetActive(false);
}

void QuestNotification::Show(const NotificationViewData& data, const Quest& quest,
                             std::string_view titleLocalizationKey) {
    // Stops the slides of an earlier showing, which would otherwise go on moving this one and hide
    // it too soon.
    Cancel();
    _data = data;
    _questName->SetKey(quest.QuestKeyName);
    _title->SetKey(titleLocalizationKey);
    ShowRewards(quest);
    Owner().SetActive(true);
    Place(0);
    _slidingIn = Animate(0.0f, 1.0f, data.ShowTime, [this](float shown) { Place(shown); }).With(Ease::Out);
    // The delay runs from now and not from the end of the slide in: with a ShowTime of 0.5 and a
    // DelayTime of 3, the panel rests for 2.5 seconds.
    SlideOut(1, data.DelayTime, data.HideTime);
}

void QuestNotification::ShowRewards(const Quest& quest) {
    std::vector<std::pair<std::string, int>> rewards;
    if (quest.QuestRewardExp != 0) rewards.emplace_back("exp_icon", quest.QuestRewardExp);
    if (quest.QuestRewardMoney != 0) rewards.emplace_back("coins_icon", quest.QuestRewardMoney);
    for (const auto& [id, count] : quest.QuestRewardItem) rewards.emplace_back(Definitions::Item(id).IconName(), count);

    const bool overflows = rewards.size() > _items.size();
    // With 4 cells, 4 rewards fill them all, but 6 show as 3 cells and a "+3" in the extra slot.
    const size_t shown = overflows ? _items.size() - 1 : rewards.size();
    for (size_t i = 0; i < _items.size(); ++i) {
        _items[i]->Owner().SetActive(i < shown);
        if (i < shown) _items[i]->SetQuestReward(LoadIcon(rewards[i].first), rewards[i].second);
    }
    _andAnotherSlot->Owner().SetActive(overflows);
    _andAnotherSlot->SetQuestReward(nullptr, fmt::format("+{}", rewards.size() - shown));
}

void QuestNotification::Place(float shown) {
    _transformToMove->alpha = shown;
    // The offset shrinks as the panel appears: at 0.25 three quarters of MovementStartPos remain,
    // at 1 none.
    _transformToMove->position = _data.MovementStartPos * (1 - shown);
}

void QuestNotification::SlideOut(float from, float delay, float duration) {
    mt::Cancel(_slidingOut);
    Tween& slide = Animate(from, 0.0f, duration, [this](float shown) { Place(shown); });
    _slidingOut = slide.With(Ease::Out).Delayed(delay).Then([this] { Owner().SetActive(false); });
}

void QuestNotification::Close() {
    mt::Cancel(_slidingIn);
    // Starts from the present alpha, so closing halfway through the slide in does not make the
    // panel jump.
    SlideOut(_transformToMove->alpha, 0, 0.27f);
}

void QuestNotification::Cancel() {
    mt::Cancel(_slidingIn);
    mt::Cancel(_slidingOut);
    Owner().SetActive(false);
}

} // namespace mt
