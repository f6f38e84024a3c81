/*
 * Keeps a list of waiting actions, each with its start time and delay, and runs those that are
 * due. OnFrame adds up game time and calls RunDueActions once _repeatTime is reached, so an action
 * runs at the first look after its delay has passed. With a delay of 2 seconds, set 1 second after
 * a look, it runs about 2 seconds late.
 */
#include "services/utility/DelayedActionManager.h"

#include "core/SharedTime.h"

namespace mt {

void DelayedActionManager::SetDelayedAction(const Tracked* owner, std::function<void()> action, int seconds) {
    _actionsToDelay.push_back({owner, {}, std::move(action), SharedTime::GetTimestamp(), seconds, false});
}

void DelayedActionManager::SetRepeatedActionByName(const Tracked* owner, std::string name, std::function<void()> action,
                                                   int seconds) {
    _actionsToDelay.push_back({owner, std::move(name), std::move(action), SharedTime::GetTimestamp(), seconds, true});
}

void DelayedActionManager::OnFrame() {
    _currentTimer += Time::Delta();
    if (_currentTimer < _repeatTime) return;
    RunDueActions();
    _currentTimer = 0;
}

void DelayedActionManager::RunDueActions() {
    // What the actions add waits for the next look.
    std::vector<DelayedAction> actions = std::exchange(_actionsToDelay, {});
    for (DelayedAction& action : actions) {
        // Timestamps are in milliseconds, delays in seconds.
        if (!action.Owner || SharedTime::GetTimestamp() < action.StartTime + action.DelayTimer * 1000) continue;
        Guarded(action.FutureAction);
        // Counts from now rather than from the due time, so periods missed during a long wait are
        // not made up.
        action.StartTime = SharedTime::GetTimestamp();
        // Clearing the owner marks a finished action, so the erase below removes it together with
        // those whose owner is gone.
        if (!action.IsRepeating) action.Owner = {};
    }
    std::erase_if(actions, [](const DelayedAction& action) { return !action.Owner; });
    // The survivors go in front of what the actions have just added, which keeps the order of
    // setting.
    _actionsToDelay.insert(_actionsToDelay.begin(), actions.begin(), actions.end());
}

} // namespace mt
