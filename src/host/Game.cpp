/*
 * Holds the shared pointer through which the scene reaches the current game, and keeps that game
 * in memory until SetCurrentGame replaces it.
 */
#include "host/Game.h"

#include "engine/base/Global.h"

namespace mt {
namespace {

Global<std::shared_ptr<SharedLogicCore>> current;

} // namespace

bool HasGame() { return *current && (*current)->IsAlive(); }

SharedLogicCore& CurrentGame() {
    if (!*current) throw Error("the game has not been loaded yet");
    return **current;
}

void SetCurrentGame(std::shared_ptr<SharedLogicCore> core) { *current = std::move(core); }

} // namespace mt
