#pragma once

#include "engine/scene/Singleton.h"

namespace mt {

/// Schedules the notifications that call the player back when the game is paused, and withdraws them when it goes on.
class NotifyController : public SingletonTrellact<NotifyController> {
    void OnStart() override;
    void OnPause(bool paused) override;
};

} // namespace mt
