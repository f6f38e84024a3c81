#include "support/Game.h"

#include <thread>

#include "core/SharedTime.h"
#include "engine/net/Http.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "host/TessarySharedLogic.h"
#include "kit/FadeView.h"
#include "kit/SimpleUI.h"
#include "rules/player/TutorialModule.h"
#include "rules/quests/QuestModule.h"
#include "rules/save/ConcreteSLCreater.h"
#include "services/settings/SettingsController.h"

namespace mt::test {

using namespace std::chrono_literals;

Game::Game(Options options) : Driver(Unstarted()), arrives(options.arrives), _options(std::move(options)) {
    if (!_options.fresh) StorePreparedSave();
    StartServer();
    Boot();
}

Game::~Game() {
    // While the server is still there.
    ResetGlobals();
}

void Game::StorePreparedSave() {
    SharedTime::SyncTime(SharedTime::MakeSyncData(SharedTime::GetTimestamp(false)), SharedTime::GetTicks());
    const auto save = ConcreteSLCreater::CreateNewSharedLogic();
    save->Get<TutorialModule>().SetStep(TutorialStep::Completed);
    if (_options.prepare) _options.prepare(*save);
    // Quests that are taken already start without a word from the mentor.
    save->Get<QuestModule>().GetActiveQuests();
    save->UpdateSerializedState();

    PlayerStore store(DataFolder::Path() / "server.db");
    store.StoreSave(*store.PlayerOf(store.Register(PlayerStore::Identity::Device, Device::Id())),
                    save->SerialisedUserData(), 0);

    // As the settings stand after a first start, at a quality that is worth a picture.
    Preferences::SetInt("IsQualityOverrided", 1);
    const std::pair<std::string, float> settings[] = {
        {"GlobalSettings", 5}, {"SoundLevel", 1}, {"LanguageNumber", static_cast<float>(_options.language)}};
    for (const auto& [name, value] : settings)
        for (const std::string& key : {name, name + "_preset"}) Preferences::SetFloat(key, value);
}

void Game::StartServer() {
    const auto interfere = [this](const CmdRequest& request, const GameServer::Serve& serve) {
        const std::scoped_lock lock(_mutex);
        return _interference ? _interference(request, serve) : serve();
    };
    const auto start = [&](uint16_t port) {
        _server.emplace(
            GameServer::Settings{.folder = DataFolder::Path(), .endpoint = {.port = port}, .interfere = interfere});
    };
    try {
        start(_port);
    } catch (const NetworkError&) {
        // While it was stopped, another program on the machine may have been given its port: it starts on another,
        // and the game asks there, as it would of a server that has moved.
        if (_port == 0) throw;
        start(0);
        if (NetworkManager::DefaultEndpoint->port == _port) NetworkManager::DefaultEndpoint->port = _server->Port();
    }
    _port = _server->Port();
}

void Game::StopServer() { _server.reset(); }

void Game::Interfere(Interference interference) {
    const std::scoped_lock lock(_mutex);
    _interference = std::move(interference);
}

void Game::Launch() {
    *NetworkManager::DefaultEndpoint = {.port = _port};
    Application::Launch({.firstScene = _options.scene.empty() ? std::string(SceneNames::LoadingScene) : _options.scene,
                         .developer = _options.developer,
                         .localServer = false});
}

void Game::AfterLaunch() {
    if (arrives) WaitForArrival();
}

void Game::BeforeFrame() {
    Http::Wait(20);
    if (!waitsForServer || !TessarySharedLogic::HasInstance()) return;
    const Ref host = TessarySharedLogic::Instance();
    host->AwaitServer(20s);
    // The game only notices a change of its connection as it polls, so frames must go on, slowly.
    if ((host->GetConnectionState() == ServerConnectionState::Connected) != _server.has_value())
        std::this_thread::sleep_for(10ms);
}

void Game::WaitForArrival() {
    WaitUntil(
        [] {
            const Ref fade = SimpleUI::Get<FadeView>();
            return HasGame() && Scene::ActiveName() != SceneNames::LoadingScene && fade && !fade->Owner().IsActive();
        },
        60);
}

} // namespace mt::test
