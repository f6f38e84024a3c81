#pragma once

#include "app/SceneLoader.h"
#include "engine/base/Resources.h"
#include "host/TessarySharedLogic.h"
#include "rules/economy/MoneyModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "support/Game.h"

namespace mt::test {

/// The game in an empty scene, with the coins standing for the player's progress.
class HostTest : public testing::Test {
protected:
    static Game::Options InAnEmptyScene() {
        Resources::Provide("Scenes/globalMap_1", "{}");
        return {.prepare = [](SharedLogicCore& save) { save.Get<IslandObjectsModule>().ExitIsland("HomeLocation"); }};
    }

    static TessarySharedLogic& Host() { return *TessarySharedLogic::Instance(); }
    static int64_t& Coins() { return Rules<MoneyModule>().State.AmountOfMoney; }

    static void SaveWith(int64_t coins) {
        Coins() = coins;
        Host().Save();
    }

    /// Answers one command with a status, and does nothing for it.
    static Game::Interference Refusing(CommandsCodes command, ResponseStatus status) {
        return [=](const CmdRequest& request, const GameServer::Serve& serve) {
            return request.Command == command ? CmdResponse{.Time = request.Time, .Command = command, .Status = status}
                                              : serve();
        };
    }

    /// Ends the process without warning, and starts again with a server that works.
    int64_t CoinsAfterACrash() {
        game.Kill();
        game.StopServer();
        game.Interfere({});
        game.StartServer();
        game.waitsForServer = true;
        game.Restart();
        return Coins();
    }

    Game game{InAnEmptyScene()};
};

} // namespace mt::test
