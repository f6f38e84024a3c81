#pragma once

#include "kit/NotificationView.h"

namespace mt {

struct Quest;

/// A cell that shows one of a quest's rewards.
class QuestRewardItem : public Component {
public:
    void Declare(Fields& fields) override;

    void SetQuestReward(const SpritePtr& image, int count) { SetQuestReward(image, std::to_string(count)); }
    void SetQuestReward(const SpritePtr& image, std::string_view count);

private:
    Ref<Image> _rewardItemImage;
    Ref<Label> _rewardItemCounter;
};

/// Tells what a quest has paid.
class QuestNotification : public Component {
public:
    void Declare(Fields& fields) override;

    void Show(const NotificationViewData& data, const Quest& quest, std::string_view titleLocalizationKey);
    void Cancel();
    bool IsShowing() const { return Owner().IsActiveSelf(); }

private:
    void OnCreate() override;
    void ShowRewards(const Quest& quest);
    /// From 0, which is gone, to 1.
    void Place(float shown);
    void SlideOut(float from, float delay, float duration);
    void Close();

    Ref<Button> _btnClose;
    Ref<Label> _questName;
    Ref<Label> _title;
    std::vector<Ref<QuestRewardItem>> _items;
    /// Takes the last cell's place when the rewards are too many.
    Ref<QuestRewardItem> _andAnotherSlot;
    Ref<Rect> _transformToMove;
    NotificationViewData _data;
    Ref<Task> _slidingIn;
    Ref<Task> _slidingOut;
};

} // namespace mt
