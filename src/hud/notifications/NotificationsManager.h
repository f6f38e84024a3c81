#pragma once

#include <map>
#include <typeindex>

#include "engine/scene/Singleton.h"
#include "kit/Notifications.h"

namespace mt {

class INotifController;
struct QuestRewardTakenEvent;
struct QuestTakedEvent;

/// Hands the queued notices to the channels below it: in order, a second apart, never on two channels at once, and only
/// while no window is open.
class NotificationsManager : public SingletonTrellact<NotificationsManager> {
public:
    static constexpr bool MadeFromTemplate = true;

    /// Once, when there is a game to listen to.
    void Setup();

private:
    static constexpr float LogShowDelay = 1;

    void OnAwake() override;
    void OnFrame() override;
    /// Tells whether the notice is done with.
    bool TryShow(const NotifSettings& notice);
    void OnViewRaised(std::type_index view);
    void OnQuestTaken(const QuestTakedEvent& event);
    void OnRewardTaken(const QuestRewardTakenEvent& event);

    std::map<NotifType, Ref<INotifController>> _controllers;
    float _lastLogShowTimer = 0;
};

} // namespace mt
