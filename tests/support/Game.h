#pragma once

#include <mutex>

#include "app/Application.h"
#include "host/Game.h"
#include "server/GameServer.h"
#include "services/localization/GameLocalization.h"
#include "support/Driver.h"

namespace mt::test {

/// The real game, with its content, a server and an empty data folder.
///
///     Game game({.prepare = [](SharedLogicCore& save) { save.Get<MoneyModule>().AddMoney(100); }});
///     game.Tap("Inventory");
///
/// The server answers in real time; frames wait for it, so that no game time passes meanwhile.
class Game : public Driver {
public:
    using Interference = decltype(GameServer::Settings::interfere);

    struct Options {
        /// Changes the save that the game starts from: a new game, with the tutorial completed.
        std::function<void(SharedLogicCore&)> prepare;
        /// Where every start goes. Empty for where the player would be; "PrivacyPolicy" as the program starts.
        std::string scene;
        /// Starts with nothing at all, as after installing; `prepare` is not run.
        bool fresh = false;
        /// Runs the frames until the scene is there and its fade has cleared, at every start.
        bool arrives = true;
        bool developer = false;
        LanguageType language = LanguageType::en;
    };

    Game() : Game(Options()) {}
    explicit Game(Options options);
    ~Game() override;

    /// Until a scene of the game is active and has faded in.
    void WaitForArrival();

    /// Turns the view with the mouse, until the crosshair is on the point, or on the middle of the node's collider.
    void LookAt(Vec3 point);
    void LookAt(const Node& node);
    /// One move of the mouse, whatever comes of it.
    void TurnTo(Vec3 point);
    /// Walks with the keys and the mouse, round whatever is in the way, until the point is so near over the ground.
    void WalkTo(Vec3 point, float within = 0.5f, const std::function<bool()>& givesUp = {});
    /// Walks up to the node and looks at it.
    void WalkTo(const Node& node, float within = 2.2f);

    /// The server outlasts restarts of the game.
    void StopServer();
    void StartServer();
    /// Plays a failing server from now on; see `GameServer::Settings`.
    void Interfere(Interference interference);
    uint16_t ServerPort() const { return _port; }
    /// Off, frames run on while replies are outstanding.
    bool waitsForServer = true;
    /// For the starts to come; see `Options`.
    bool arrives;

private:
    void Launch() override;
    void BeforeFrame() override;
    void AfterLaunch() override;
    void StorePreparedSave();

    Options _options;
    std::mutex _mutex;
    Interference _interference;
    uint16_t _port = 0;
    std::optional<GameServer> _server;
};

} // namespace mt::test
