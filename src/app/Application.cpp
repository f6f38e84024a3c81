#include "app/Application.h"

#include <cctype>

#include "actors/creatures/Components.h"
#include "actors/player/Components.h"
#include "app/Ports.h"
#include "app/PrivacyPolicy.h"
#include "app/SceneLoader.h"
#include "app/developer/Components.h"
#include "engine/Engine.h"
#include "engine/render/Gizmos.h"
#include "engine/ui/Ui.h"
#include "host/NetworkManager.h"
#include "hud/Components.h"
#include "kit/Components.h"
#include "screens/Components.h"
#include "screens/purchases/StoreManager.h"
#include "server/GameServer.h"
#include "services/BuildSettings.h"
#include "services/Components.h"
#include "services/localization/GameLocalization.h"
#include "services/settings/SettingsController.h"
#include "tutorial/Components.h"
#include "world/building/Components.h"
#include "world/generation/Components.h"
#include "world/island/Components.h"
#include "world/map/Components.h"
#include "world/rendering/Components.h"
#include "world/utility/Components.h"

namespace mt {
namespace {

Global<bool> developer;
/// As a global it outlasts every object, and so the save that is made on quitting.
Global<std::unique_ptr<GameServer>> localServer;

bool HasServerConfig() {
    try {
        return NetworkManager::ReadServerConfig().has_value();
    } catch (const Error& error) {
        // The game on the server that the player chose would be out of reach, and the one on this computer would start
        // over and write over the progress that that server has not yet acknowledged.
        throw ToldError("fatal_error_server_address", "serverconfig.json",
                        fmt::format("the game server's address cannot be read, and so the game does not start: {}. "
                                    "Mend the file, or remove it to play on this computer",
                                    error.what()));
    }
}

void ChooseServer() {
    const BuildSettings& settings = BuildSettings::Get();
    Endpoint& endpoint = *NetworkManager::DefaultEndpoint;
    endpoint.port = settings.serverPort;
    if (!settings.serverAddress.empty()) endpoint.address = settings.serverAddress;
    if (!settings.serverAddress.empty() || HasServerConfig()) return;

    // Only this game plays on its own server: the places of one address are room enough, and the thousands that a
    // shared server keeps would cost the game megabytes.
    const auto start = [&] {
        *localServer = std::make_unique<GameServer>(
            GameServer::Settings{.folder = DataFolder::Path(),
                                 .endpoint = endpoint,
                                 .key = settings.connectionKey,
                                 .connections = size_t(GameServer::Settings{}.connectionsPerAddress)});
    };
    try {
        try {
            start();
        } catch (const NetworkError&) {
            endpoint.port = 0;
            start();
        }
    } catch (const Error& error) {
        // The window is up, so the player is told in it, as of any other server that fails.
        Log::Error("The game's own server did not start: {}", error.what());
        *NetworkManager::Unreachable = error.what();
        return;
    }
    endpoint.port = (*localServer)->Port();
}

/// A key whose name the texts translate, such as Space, is named in the player's language on its cap.
std::string CapWord(Key key) {
    std::string word = "key_" + NameOf(key) + "_key";
    std::ranges::transform(word, word.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    return Localize(word) != word ? word : "";
}

} // namespace

void Application::CheckOptions(const LaunchOptions& options) {
    SceneLoader::CheckFirstScene(options.firstScene, options.developer);
}

void Application::Launch(const LaunchOptions& options) {
    *developer = options.developer;
    Gizmos::SetShown(options.developer);
    StoreManager::OpenTestStore(options.developer);
    RegisterGameComponents();
    KeyBinding::UseCap("UI/Kit/KeyCap", CapWord);
    ConnectPorts();
    GameLocalization::ChangeLanguage(SettingsController::Language());
    if (options.localServer) ChooseServer();
    SceneLoader::SceneLoadHandler(options.firstScene);
}

bool Application::IsDeveloper() { return *developer; }

void RegisterGameComponents() {
    RegisterEngineComponents();
    RegisterBuildingComponents();
    RegisterComponents<PrivacyPolicyController, PrivacyPolicyView, Restarter, SceneLoader>();
    RegisterCreatureComponents();
    RegisterDeveloperComponents();
    RegisterGenerationComponents();
    RegisterHudComponents();
    RegisterInterfaceComponents();
    RegisterIslandComponents();
    RegisterPlayerComponents();
    RegisterRenderingComponents();
    RegisterScreenComponents();
    RegisterServiceComponents();
    RegisterTutorialComponents();
    RegisterUtilityComponents();
    RegisterWorldMapComponents();
}

} // namespace mt
