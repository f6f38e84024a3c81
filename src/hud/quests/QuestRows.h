#pragma once

#include "engine/ui/Forward.h"
#include "engine/ui/Pointers.h"
#include "rules/quests/Quest.h"

namespace mt {

/// A quest in the window's list.
class QuestItem : public Component {
public:
    void Declare(Fields& fields) override;

    void SetQuest(const Quest& quest, std::function<void()> buttonAction);
    /// Marks it as the rules have it now: new, tracked, completed.
    void ShowState(bool chosen);

private:
    const Quest* _quest = nullptr;
    Ref<Image> _questImage;
    Ref<Label> _questName;
    Ref<Button> _questItemButton;
    Ref<Node> _highlightFrame, _trackedImage, _completeImage, _notificationImage;
};

/// Switches the help bubble of a condition's row on and off.
class QuestHintTouchHandler : public Widget, public IPressHandler {
public:
    void Setup(const QuestConditionObj& config, Node& conditionObject);
    void OnPointerDown(const PointerEvent&) override;

private:
    const QuestConditionObj* _config = nullptr;
    Ref<Node> _conditionObject;
};

/// A goal in the window, with how far it has got.
class QuestConditionUI : public Component {
public:
    void Declare(Fields& fields) override;
    void SetCondition(int counterHave, const QuestConditionObj& condition);

private:
    Ref<Label> _condText, _counterText;
    Ref<Image> _condImage;
    Ref<QuestHintTouchHandler> _tipButton;
    /// The row keeps its own image.
    bool _isOnHud = false;
};

/// The help bubble. It dims the window, and shows a copy of the row that it explains.
class QuestHintPanelUI : public Component {
public:
    void Declare(Fields& fields) override;
    void SetQuestNotification(const QuestConditionObj* config, const Ref<Node>& conditionObject);

private:
    Ref<Label> _text;
    Ref<Button> _hideButton;
    Ref<Rect> _bubble;
    Ref<Node> _conditionObject;
};

/// Marks a quest row's action button. Kept for content to carry; nothing in the game places it.
class QuestActionButtonUI : public Component {};

} // namespace mt
