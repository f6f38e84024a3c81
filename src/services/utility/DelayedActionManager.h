#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Singleton.h"

namespace mt {

/// Runs actions by the server's clock, so that waits go on while the game is paused. It looks every five seconds of
/// game time. An action lasts across scenes, for as long as its owner does.
class DelayedActionManager : public SingletonTrellact<DelayedActionManager> {
public:
    void SetDelayedAction(const Tracked* owner, std::function<void()> action, int seconds);
    /// The name is only a label: using it twice gives two actions.
    void SetRepeatedActionByName(const Tracked* owner, std::string name, std::function<void()> action, int seconds);

private:
    struct DelayedAction {
        Ref<const Tracked> Owner;
        std::string Name;
        std::function<void()> FutureAction;
        int64_t StartTime;
        int64_t DelayTimer;
        bool IsRepeating;
    };

    void OnFrame() override;
    void RunDueActions();

    std::vector<DelayedAction> _actionsToDelay;
    float _repeatTime = 5;
    float _currentTimer = 0;
};

} // namespace mt
