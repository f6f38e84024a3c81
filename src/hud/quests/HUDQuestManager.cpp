/*
 * Keeps the HUD panel in step with the tracked quest. Events, settings and statistics lead to
 * either a full rebuild of the rows in Fill or an update of them in place, and both run
 * CheckCompleted, which swaps the goals for the completed sign. That check can itself finish and
 * pay the quest, so the tracked quest is read again after it. Each frame also moves the mentor's
 * queued lines into the dialog and, at intervals, repeats the completion effect or looks for a
 * quest to track.
 */
#include "hud/quests/HUDQuestManager.h"

#include "actors/creatures/AbstractMob.h"
#include "actors/stats/SharedLogicPlayerStats.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/dialogs/Dialog.h"
#include "rules/player/StatisticModule.h"
#include "services/settings/SettingsController.h"

namespace mt {
namespace {

using enum QuestParameterType;

constexpr float EffectTime = 1.5f;
constexpr float ReminderTime = 10;
constexpr float TrackingPeriod = 2;

/// Sweeps a gleam across the image, on a material of its own.
Tween& Shine(Component& owner, Image& image) {
    // The copy keeps the sweep off other users of the material. The tween holds that copy and not
    // the image, so it cannot touch a material put on the image later.
    image.material = image.material->Copy();
    return owner.Animate(0.0f, EffectTime, EffectTime,
                         [material = image.material](float at) { material->SetFloat("_slider", at); });
}

bool IsPlayerInTrouble() {
    const Ref<SharedLogicPlayerStats>& player = *SharedLogicPlayerStats::PlayerStats;
    // A missing player counts as trouble too, which also keeps the dialog hidden until there is
    // one.
    return !player || player->IsDied() ||
           std::ranges::any_of(*AbstractMob::AbstractMobs,
                               [](const Ref<AbstractMob>& mob) { return mob->IsAgressive() && mob->CanBeDamaged(); });
}

} // namespace

void QuestConditionHUD::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_condText));
    fields.Required(MT_FIELD(_counterText));
    fields.Required(MT_FIELD(_dotText));
    fields.Required(MT_FIELD(_crossImage));
    fields.Required(MT_FIELD(_uiEffectImage));
    fields.Required(MT_FIELD(_completeColor));
}

void QuestConditionHUD::OnCreate() {
    // The look from the template is kept here, because SetCondition and the shine overwrite it and
    // Reset has to bring it back.
    _textColor = _condText->color;
    _dotColor = _dotText->color;
    _effectMaterial = _uiEffectImage->material;
}

void QuestConditionHUD::Reset() {
    // Must be cancelled and not left to finish, since its end would send the reused row to the end
    // of the list.
    Cancel(_shine);
    _condText->color = _textColor;
    _dotText->color = _dotColor;
    _uiEffectImage->material = _effectMaterial;
    _alreadyCompleted = false;
}

void QuestConditionHUD::SetCondition(int counterHave, const QuestConditionObj& condition, bool startEffect) {
    const bool met = counterHave >= condition.Counter;
    _crossImage->SetActive(met);
    _counterText->drawn = !met;
    // Only the change to met is coloured here; the way back is Reset.
    if (met) _condText->color = _dotText->color = _completeColor;
    _condText->SetKey(condition.ConditionInfo);
    _counterText->SetText(Format("{0}/{1}", std::min(counterHave, condition.Counter), condition.Counter));
    // The flag is tested last, so a call that asks for no effect, or comes while the row is not
    // live, does not use up its one shine.
    if (startEffect && IsLive() && !std::exchange(_alreadyCompleted, true))
        _shine = Shine(*this, *_uiEffectImage).Then([this] { Owner().SetAsLastSibling(); });
}

void QuestCompletedUI::Declare(Fields& fields) { fields.Required(MT_FIELD(_effectImage)); }

void QuestCompletedUI::ShowEffect() {
    Cancel(_effect);
    _effect = Shine(*this, *_effectImage);
}

void HUDQuestManager::Declare(Fields& fields) {
    PopUp::Declare(fields);
    fields.Required(MT_FIELD(QuestPanel));
    fields.Required(MT_FIELD(_openCloseButton));
    fields.Required(MT_FIELD(_openCloseImage));
    fields.Required(MT_FIELD(_questName));
    fields.Required(MT_FIELD(_conditionPanel));
    fields.Required(MT_FIELD(_conditionObject));
    fields.Required(MT_FIELD(_questCompletedUI));
}

// For good, since quests are also taken and paid while the HUD is away: at sea, and between scenes.
void HUDQuestManager::OnCreate() { Events().SubscribeTo(this, &HUDQuestManager::QueueLines); }

void HUDQuestManager::OnEnable() {
    Rules<StatisticModule>().onStatsChanged.Add(
        this, [this](ActionType type, std::string_view id, int) { OnStatsChanged(type, id); });
    Events().SubscribeTo(this, &HUDQuestManager::OnQuestUpdated);
    SettingsController::onSettingsUpdated->Add(this, &HUDQuestManager::Fill);
    // Catches up with whatever changed while the panel was disabled and not listening.
    CheckTrackedQuest();
}

void HUDQuestManager::OnStart() {
    PopUp::OnStart();
    _openCloseButton->onClick.Add(this, [this] { SetOpen(!IsShowing()); });
}

void HUDQuestManager::OnDisable() {
    PopUp::OnDisable();
    Rules<StatisticModule>().onStatsChanged.Remove(this);
    Events().UnSubscribeTo(this, &HUDQuestManager::OnQuestUpdated);
    SettingsController::onSettingsUpdated->Remove(this);
    // UpdateDialog does not run while this is disabled, so the dialog is hidden here. Once enabled
    // again, the next frame brings it back if it is unanswered and the player is out of trouble.
    if (Dialog::Current()) Dialog::Current()->Owner().SetActive(false);
}

void HUDQuestManager::OnFrame() {
    Slide();
    UpdateDialog();
    // Every ten seconds the effect is allowed again, and the check slides a completed quest's
    // panel back out, even if the player has closed it.
    if ((_showEffectTimer += Time::Delta()) > ReminderTime) {
        _showEffectTimer = 0;
        _canShowEffect = true;
        CheckCompleted();
    }
    // The timer advances only while no quest is tracked, because the second half is skipped
    // otherwise.
    if (!Rules<QuestModule>().GetTrackedQuest() && (_timer += Time::Delta()) > TrackingPeriod) {
        _timer = 0;
        TrackNewQuest();
    }
}

void HUDQuestManager::CheckTrackedQuest() {
    const bool tracked = Rules<QuestModule>().GetTrackedQuest() != nullptr;
    QuestPanel->SetActive(tracked);
    SetOpen(tracked);
}

void HUDQuestManager::SetOpen(bool open) {
    _openCloseImage->SetLocalScale(open ? 1.0f : -1.0f);
    if (!open) return DisableWindow();
    ShowWindow();
    // Last, since it may find the quest finished and paid, which closes the panel again.
    Fill();
}

void HUDQuestManager::Fill() {
    const Quest* quest = Rules<QuestModule>().GetTrackedQuest();
    if (!quest) return;
    _questName->SetKey(quest->QuestKeyName);
    struct Goal {
        int key, have;
        const QuestConditionObj* condition;
    };
    // The key is stored with each goal because the sorting below changes the order. If of goals 0,
    // 1 and 2 only 0 is met, the rows run 1, 2, 0, yet _hudConditions[0] still finds the row of
    // goal 0.
    std::vector<Goal> goals;
    for (int key = 0; const QuestConditionObj& condition : quest->QuestConditions) {
        goals.push_back({key, Rules<QuestModule>().GetProgress(*quest, key), &condition});
        ++key;
    }
    // The goals met go last.
    std::ranges::stable_partition(goals, [](const Goal& goal) { return goal.have < goal.condition->Counter; });
    _hudConditions.assign(goals.size(), {});
    _conditions.Show(_conditionPanel, _conditionObject, goals, [this](QuestConditionHUD& row, const Goal& goal) {
        // Rows are reused, so the colours, material and shine of the goal shown before must go
        // first.
        row.Reset();
        row.SetCondition(goal.have, *goal.condition, false);
        _hudConditions[goal.key] = row;
    });
    CheckCompleted();
}

bool HUDQuestManager::CheckCompleted() {
    auto& quests = Rules<QuestModule>();
    const Quest* quest = quests.GetTrackedQuest();
    if (!quest) return false;
    // May change the quest's state and even pay it, so completion and tracking are read only after
    // this call.
    quests.CheckQuestCompleted(*quest);
    const bool completed = quests.GetQuestState(IsCompleted, quest->QuestId);
    _questCompletedUI->Owner().SetActive(completed);
    _conditionPanel->SetActive(!completed);
    // Arms the effect while goals are open, so it plays as soon as the quest is completed and does
    // not wait for the reminder.
    if (!completed) _canShowEffect = true;
    // A quest that is completed but no longer tracked must not open the panel again.
    if (!completed || quests.GetTrackedQuest() != quest) return completed;

    _openCloseImage->SetLocalScale(1);
    ShowWindow();
    if (std::exchange(_canShowEffect, false)) {
        _questCompletedUI->ShowEffect();
        // The next reminder then comes a full ten seconds after this shine.
        _showEffectTimer = 0;
    }
    return true;
}

void HUDQuestManager::OnStatsChanged(ActionType, std::string_view itemId) {
    const Quest* quest = Rules<QuestModule>().GetTrackedQuest();
    const auto counts = [&](const QuestConditionObj& condition) {
        return std::ranges::count(condition.ItemIds, itemId) > 0;
    };
    // The completion check stands before the item test, so it runs on any change of statistics.
    // Once completed, the goals are hidden and their rows need no update.
    if (!quest || CheckCompleted() || std::ranges::none_of(quest->QuestConditions, counts)) return;
    for (int key = 0; const QuestConditionObj& condition : quest->QuestConditions) {
        const int have = Rules<QuestModule>().GetProgress(*quest, key);
        // Rows are found by key and not by place on screen. This needs Fill to have run for the
        // same quest, or at() throws.
        _hudConditions.at(key++)->SetCondition(have, condition, have >= condition.Counter);
    }
}

void HUDQuestManager::OnQuestUpdated(const ParameterQuestUpdatedEvent& event) {
    if (event.QuestParameterType == IsTracked) CheckTrackedQuest();
    // Completing one quest untracks any other without a word.
    if (event.QuestParameterType == IsCompleted && !Rules<QuestModule>().GetTrackedQuest()) CheckTrackedQuest();
}

void HUDQuestManager::QueueLines(const ParameterQuestUpdatedEvent& event) {
    const Quest& quest = *Rules<QuestModule>().GetQuestByID(event.QuestID);
    const auto say = [this](const std::vector<std::string>& lines) {
        _messageQueue.insert(_messageQueue.end(), lines.begin(), lines.end());
    };
    // A state that is being cleared says nothing; only its setting queues the lines.
    if (event.QuestParameterType == IsTaken && event.StateValue) say(quest.QuestDialogueStart);
    if (event.QuestParameterType == IsRewardTaken && event.StateValue) say(quest.QuestDialogueEnd);
}

void HUDQuestManager::TrackNewQuest() {
    auto& quests = Rules<QuestModule>();
    // Takes the first quest that is unseen or completed. A quest seen but unfinished is passed
    // over, so one that the player has stopped tracking is not forced back.
    for (const Quest* quest : quests.GetActiveQuests())
        if (!quests.GetQuestState(IsSeen, quest->QuestId) || quests.GetQuestState(IsCompleted, quest->QuestId))
            return quests.SetQuestState(IsTracked, quest->QuestId, true);
}

void HUDQuestManager::UpdateDialog() {
    // One line at a time: the next waits until the current dialog is gone.
    if (!Dialog::Current() && !_messageQueue.empty()) {
        Dialog::Show("tutorial_mentor_name2", _messageQueue.front(), Sprite::Load("Tutorial/amulet"));
        _messageQueue.pop_front();
    }
    // Decided anew each frame, so a line hidden during a fight returns after it. An answered
    // dialog is left alone, or this would make it active again.
    if (const Ref<Dialog> dialog = Dialog::Current(); dialog && !dialog->IsAnswered())
        dialog->Owner().SetActive(!IsPlayerInTrouble());
}

} // namespace mt
