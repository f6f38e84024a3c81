#pragma once

#include <deque>

#include "engine/render/Material.h"
#include "engine/ui/RowList.h"
#include "kit/PopUp.h"
#include "rules/quests/QuestModule.h"

namespace mt {

/// A goal on the HUD.
class QuestConditionHUD : public Component {
public:
    void Declare(Fields& fields) override;
    /// With `startEffect`, a row shines once and then goes to the end of its list.
    void SetCondition(int counterHave, const QuestConditionObj& condition, bool startEffect);
    /// Makes a row that is shown again look as a new one.
    void Reset();

private:
    void OnCreate() override;

    Ref<Label> _condText, _counterText, _dotText;
    Ref<Node> _crossImage;
    Ref<Image> _uiEffectImage;
    Color _completeColor;
    Color _textColor, _dotColor;
    MaterialPtr _effectMaterial;
    Ref<Task> _shine;
    bool _alreadyCompleted = false;
};

/// What the panel shows instead of the goals when they are all met.
class QuestCompletedUI : public Component {
public:
    void Declare(Fields& fields) override;
    void ShowEffect();

private:
    Ref<Image> _effectImage;
    Ref<Task> _effect;
};

/// The HUD's panel of the tracked quest. It also tracks a new quest when none is, speaks the mentor's lines, and keeps
/// any message out of sight while the player is hunted or dead. It stays active when it has slid out.
class HUDQuestManager : public PopUp {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    void CheckTrackedQuest();
    void SetOpen(bool open);
    void Fill();
    bool CheckCompleted();
    void OnStatsChanged(ActionType type, std::string_view itemId);
    void OnQuestUpdated(const ParameterQuestUpdatedEvent& event);
    void QueueLines(const ParameterQuestUpdatedEvent& event);
    void TrackNewQuest();
    void UpdateDialog();

    Ref<Node> QuestPanel;
    Ref<Button> _openCloseButton;
    Ref<Node> _openCloseImage;
    Ref<Label> _questName;
    Ref<Node> _conditionPanel;
    TemplatePath _conditionObject;
    RowList<QuestConditionHUD> _conditions;
    Ref<QuestCompletedUI> _questCompletedUI;

    /// By the condition's key.
    std::vector<Ref<QuestConditionHUD>> _hudConditions;
    /// Localization keys.
    std::deque<std::string> _messageQueue;
    /// Since the last attempt to track a new quest; the first comes at once.
    float _timer = Infinity;
    float _showEffectTimer = 0;
    bool _canShowEffect = false;
};

} // namespace mt
