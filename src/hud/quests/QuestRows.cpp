/*
 * Fills the rows of the quest window and runs the help bubble that explains a goal. `SetCondition`
 * hands the goal and its row to the touch handler, which passes both to the one shared bubble when
 * pressed. Rows and handler keep plain pointers to the quest and goal data, so that data must
 * outlive them.
 */
#include "hud/quests/QuestRows.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "kit/ProgressText.h"
#include "kit/SimpleUI.h"
#include "rules/quests/QuestModule.h"
#include "services/localization/GameLocalization.h"

namespace mt {

void QuestItem::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_questImage));
    fields.Required(MT_FIELD(_questName));
    fields.Required(MT_FIELD(_questItemButton));
    fields.Required(MT_FIELD(_highlightFrame));
    fields.Required(MT_FIELD(_trackedImage));
    fields.Required(MT_FIELD(_completeImage));
    fields.Required(MT_FIELD(_notificationImage));
}

void QuestItem::SetQuest(const Quest& quest, std::function<void()> buttonAction) {
    _quest = &quest;
    Owner().SetName(quest.QuestId);
    _questImage->sprite = LoadIcon(quest.QuestIconName);
    _questName->SetKey(quest.QuestKeyName);
    _questItemButton->onClick.Set(this, std::move(buttonAction));
}

// Reads `_quest` without a check, so `SetQuest` must have run first. The flags are asked of the
// rules on each call and not kept, so call it again after a quest's state changes.
void QuestItem::ShowState(bool chosen) {
    using enum QuestParameterType;
    const auto is = [this](QuestParameterType flag) {
        return Rules<QuestModule>().GetQuestState(flag, _quest->QuestId);
    };
    _highlightFrame->SetActive(chosen);
    _trackedImage->SetActive(is(IsTracked));
    _completeImage->SetActive(is(IsCompleted));
    _notificationImage->SetActive(!is(IsSeen));
}

void QuestHintTouchHandler::Setup(const QuestConditionObj& config, Node& conditionObject) {
    _config = &config;
    _conditionObject = conditionObject;
}

// All rows share one bubble, so a press while it is open closes it, even when the press is on
// another row. It is filled before it is switched on, and then moved last among its siblings.
void QuestHintTouchHandler::OnPointerDown(const PointerEvent&) {
    auto& bubble = SimpleUI::GetOrCreate<QuestHintPanelUI>();
    const bool opens = !bubble.Owner().IsActiveSelf();
    if (opens) bubble.SetQuestNotification(_config, _conditionObject);
    bubble.Owner().SetActive(opens);
    bubble.Owner().SetAsLastSibling();
}

void QuestConditionUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_condText));
    fields.Required(MT_FIELD(_counterText));
    fields.Required(MT_FIELD(_condImage));
    fields.Required(MT_FIELD(_tipButton));
    fields.Optional(MT_FIELD(_isOnHud));
}

void QuestConditionUI::SetCondition(int counterHave, const QuestConditionObj& condition) {
    if (!_isOnHud) _condImage->sprite = LoadIcon(condition.IconName);
    _condText->SetText(Format("{0} ", Localize(condition.ConditionInfo)));
    // The count is capped at the goal: 7 of 5 reads "5/5", while 3 of 5 stays "3/5" with a red 3.
    _counterText->SetText(ProgressText(std::min(counterHave, condition.Counter), condition.Counter));
    _tipButton->Setup(condition, Owner());
}

void QuestHintPanelUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_text));
    fields.Required(MT_FIELD(_hideButton));
    fields.Required(MT_FIELD(_bubble));
}

void QuestHintPanelUI::SetQuestNotification(const QuestConditionObj* config, const Ref<Node>& conditionObject) {
    // Checked before anything is changed, so a failed call leaves the earlier bubble as it was.
    if (!config || !conditionObject) throw Error("Notification Text, info text or gameObject is null");
    if (_conditionObject) _conditionObject->Destroy();
    _hideButton->onClick.Set(this, [this] { Owner().SetActive(false); });

    // Above the row, clear of the goals that follow it; below only when the top of the screen comes first.
    const Rect& row = conditionObject->Require<Rect>();
    const Placement place = row.Place();
    constexpr float Gap = 0.06f;
    // The space in screen units between the top edge of the row and the top of the screen. A
    // bubble 200 high at scale 1 needs 200 * 1.06 = 212 of it, or else it goes below.
    const float room = static_cast<float>(Screen::Size().y) - place.ToScreen(place.size).y;
    const bool below = room < _bubble->size.y * (1 + Gap) * place.Scale();
    _bubble->size.x = place.size.x;
    // A pivot outside the bubble makes the gap. With a height of 200, -0.06 puts the pivot 12
    // under the bottom edge, so the bubble floats 12 above the row; 1.06 puts it 12 over the top
    // edge, so the bubble hangs 12 below.
    _bubble->pivot = {0.5f, below ? 1 + Gap : -Gap};
    _bubble->SetScreenPosition(place.ToScreen({place.size.x / 2, below ? 0 : place.size.y}));
    _conditionObject = conditionObject->Clone(Owner());
    // The copy has another parent than the row, so it is placed by screen position to lie exactly
    // over it.
    _conditionObject->Require<Rect>().SetScreenPosition(row.ScreenPosition());
    // The copy is only for show, so its graphics take no touches, including those that are
    // inactive now and may be switched on later.
    for (const Ref<Graphic>& graphic : _conditionObject->GetAllInChildren<Graphic>(Inactive::Include))
        graphic->touchable = false;
    _text->SetKey(config->ConditionHelpInfo);
}

} // namespace mt
