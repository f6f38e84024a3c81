#pragma once

#include "core/logic/SharedLogicCore.h"

namespace mt {

// How the scene reaches the rules. Components ask each time rather than keep a module, so they can never hold on to a
// game that has been replaced.

/// Whether a game is being played: false until the save is loaded, and from a full reload until it is loaded again.
bool HasGame();
/// Throws before the first load. After a full reload it is the old, closed game, so that disable hooks can finish.
SharedLogicCore& CurrentGame();
/// For the host, and for tools that have none.
void SetCurrentGame(std::shared_ptr<SharedLogicCore> core);

/// `Rules<MoneyModule>().SpendMoney(5)`
template <class Module>
Module& Rules() {
    return CurrentGame().Get<Module>();
}

/// `Events().SubscribeTo<LevelUpEvent>(this, &XPIndicator::Redraw)`
inline EventManager& Events() { return CurrentGame().EventManager; }

} // namespace mt
