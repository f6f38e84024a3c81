/*
 * Moves notices from the shared queue to the channels found among this node's children. Each frame
 * offers at most the front notice, and only once the delay has passed and the screen is calm; a
 * refused notice stays in front, which keeps the order. Raising a window cancels what the channels
 * show. Quest events only add to the queue, so they can come at any moment.
 */
#include "hud/notifications/NotificationsManager.h"

#include "host/Game.h"
#include "hud/HUDView.h"
#include "hud/notifications/NotifControllers.h"
#include "kit/SimpleUI.h"
#include "rules/player/TutorialModule.h"
#include "rules/quests/QuestModule.h"
#include "services/SceneNames.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

bool IsBetweenPlaces() {
    const std::string& scene = Scene::ActiveName();
    return scene.empty() || scene == SceneNames::LoadingScene || scene == SceneNames::PrivacyPolicyScene;
}

bool IsOnWorldMap() { return Scene::ActiveName() == SceneNames::WorldMap; }

bool IsCalm() {
    if (IsBetweenPlaces()) return false;
    // The world map asks that no window be active at all; elsewhere the HUD itself must be the
    // last active view.
    return IsOnWorldMap() ? !SimpleUI::IsActiveAny() : SimpleUI::IsLastActiveSibling<HUDView>();
}

} // namespace

void NotificationsManager::OnAwake() {
    for (const Ref<INotifController>& channel : Owner().GetAllInChildren<INotifController>())
        if (!_controllers.emplace(channel->Type(), channel).second)
            throw Error("two channels show {} notices", NameOf(channel->Type()));
}

void NotificationsManager::Setup() {
    SimpleUI::Instance()->OnSetAsLastSibling.Add(this, &NotificationsManager::OnViewRaised);
    Events().SubscribeTo(this, &NotificationsManager::OnQuestTaken);
    Events().SubscribeTo(this, &NotificationsManager::OnRewardTaken);
}

void NotificationsManager::OnFrame() {
    _lastLogShowTimer += Time::Delta();
    // The timer restarts only when a channel takes a notice, so after a refusal the next attempt
    // comes on the next frame.
    if (_lastLogShowTimer <= LogShowDelay || Notifications::Queue->empty() || !IsCalm()) return;
    if (TryShow(Notifications::Queue->front())) Notifications::Queue->pop_front();
}

bool NotificationsManager::TryShow(const NotifSettings& notice) {
    const auto own = _controllers.find(notice.NotifType);
    if (own == _controllers.end()) {
        Log::Error("no channel shows {} notices", NameOf(notice.NotifType));
        // Counts as done, or a notice without a channel would stay in front and hold up the rest.
        return true;
    }
    // The notice's own channel is left out, so several log notices can stand together, while a
    // quest notice waits for them to go.
    for (const auto& [type, channel] : _controllers)
        if (type != notice.NotifType && channel->ShowsAny()) return false;
    if (!own->second->Show(notice)) return false;
    _lastLogShowTimer = 0;
    return true;
}

void NotificationsManager::OnViewRaised(std::type_index view) {
    if (IsBetweenPlaces() || (view == typeid(HUDView) && !IsOnWorldMap())) return;
    for (const auto& [type, channel] : _controllers) channel->CancelAll();
}

void NotificationsManager::OnQuestTaken(const QuestTakedEvent& event) {
    if (!Rules<TutorialModule>().IsTutorialCompleted()) return;
    Notifications::Add({.Text = Localize("new_quest_added_notif", ToUpper(Localize(event.Quest->QuestKeyName)))});
}

void NotificationsManager::OnRewardTaken(const QuestRewardTakenEvent& event) {
    // The notice gets its own copy of the quest, because it may wait in the queue long after the
    // event.
    Notifications::Add({.NotifType = NotifType::QuestCompleted,
                        .Quest = std::make_shared<Quest>(*event.Quest),
                        .TitleLocalizationKey = "quest_reward_taken_notif_title"});
}

} // namespace mt
