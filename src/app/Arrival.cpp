#include "app/Arrival.h"

#include "actors/creatures/AggroMobManager.h"
#include "actors/death/PlayerDeath.h"
#include "actors/player/Player.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "host/Game.h"
#include "hud/HUDView.h"
#include "hud/notifications/NotificationsManager.h"
#include "rules/world/IslandObjectsModule.h"
#include "screens/craft/CraftView.h"
#include "screens/inventory/InventoryView.h"
#include "screens/shop/Shortfalls.h"
#include "services/SceneNames.h"
#include "tutorial/BorderManager.h"
#include "ui/ShowDamageUI.h"
#include "ui/SimpleUI.h"
#include "world/island/IslandMapTool.h"

namespace mt {
namespace {

Global<Tracked> listener;

void SpawnPlayer(const Pose& pose) {
    if (!Camera::Main()) Instantiate("Player/Camera");
    Instantiate("Player/Char_arms_RIG", pose);
}

Ref<Node> FindSpawnPoint() {
    if (const auto borders = Scene::Find<BorderManager>()) {
        const TutorialStep step = Rules<TutorialModule>().GetStep();
        borders->SetupBorders(step);
        if (Ref<Node> point = borders->GetSpawnPoint(step)) return point;
    }
    return Scene::FindTagged("PlayerSpawn");
}

void LoadResources(const std::string& scene) {
    Scene::Changed().Remove(&*listener);
    IslandMapTool::Materials->clear();
    const Ref<Node> spawn = FindSpawnPoint();
    // A developer's bench without a player has no use for the HUD.
    const bool bench = SceneNames::IsDeveloperScene(scene) && !spawn && !Scene::FindTagged("Player");
    if (scene != SceneNames::WorldMap && !bench) SimpleUI::Show<HUDView>();
    // Before the player, whom the ray that finds the ground could hit.
    if (const auto& death = Rules<IslandObjectsModule>().GetDieInfo(); death && death->IslandName == scene)
        DeadPlayer::Spawn(*death);
    if (spawn) SpawnPlayer(spawn->GetPose());
    if (const Ref<Node> mooring = Scene::FindTagged("RaftSpawn")) Instantiate("Raft/island_raft", mooring);
}

/// What the player waits for: a scene that the loading scene has brought, since the start or since a request.
struct Wait {
    bool waiting = true;
    bool loaded = false;
    /// The first picture in which he could play has been shown.
    bool shown = false;
    std::optional<std::chrono::steady_clock::time_point> requested;
};
Global<Wait> wait;

/// On an island he walks; on the chart he chooses where to sail.
bool IsPlayable() {
    const std::string_view scene = Scene::ActiveName();
    if (scene == SceneNames::LoadingScene) wait->loaded = true;
    if (!wait->loaded || !HasGame() || scene == SceneNames::LoadingScene) return false;
    return scene == SceneNames::WorldMap || FindPlayer();
}

} // namespace

void Arrival::SetUpManagers() {
    if (!NotificationsManager::HasInstance()) NotificationsManager::Instance()->Setup();
    if (!AggroMobManager::HasInstance()) AggroMobManager::Instance()->Setup();
}

void Arrival::PreloadViews(bool isIsland) {
    SimpleUI::Preload<InventoryView>();
    SimpleUI::Preload<CraftView>();
    SimpleUI::Preload<ShowDamageUI>();
    SimpleUI::GetOrCreate<CoinsShopUI>().Listen();
    if (isIsland) SimpleUI::Preload<HUDView>();
}

void Arrival::Expect() { Scene::Changed().Add(&*listener, LoadResources); }

void Arrival::Requested() { *wait = {.waiting = true, .requested = std::chrono::steady_clock::now()}; }

void Arrival::OnPicture() {
    if (!wait->waiting) return;
    // The player acts on what he sees: the game answers him no sooner than in the picture after the first.
    if (!IsPlayable() || !std::exchange(wait->shown, true)) return;
    wait->waiting = false;
    if (wait->requested)
        Log::Info(
            "Playable on {} {:.0f} ms after its request", Scene::ActiveName(),
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *wait->requested).count());
    else
        Log::Info("Playable on {} {:.0f} ms after the start", Scene::ActiveName(),
                  Clock::MillisecondsSinceProcessStart());
}

} // namespace mt
