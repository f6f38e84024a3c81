#include "app/Arrival.h"

#include <array>
#include <cmath>

#include "actors/creatures/AggroMobManager.h"
#include "actors/death/PlayerDeath.h"
#include "actors/player/Player.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "host/Game.h"
#include "hud/HUDView.h"
#include "hud/notifications/NotificationsManager.h"
#include "kit/ShowDamageUI.h"
#include "kit/SimpleUI.h"
#include "rules/world/IslandObjectsModule.h"
#include "screens/craft/CraftView.h"
#include "screens/inventory/InventoryView.h"
#include "screens/shop/Shortfalls.h"
#include "services/SceneNames.h"
#include "tutorial/BorderManager.h"
#include "world/island/IslandMapTool.h"

namespace mt {
namespace {

Global<Tracked> listener;
constexpr std::string_view PlayerTemplate = "Player/Char_arms_RIG", RaftTemplate = "Raft/island_raft";

void SpawnPlayer(const Pose& pose) {
    if (!Camera::Main()) Instantiate("Player/Camera");
    Instantiate(PlayerTemplate, pose);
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
    if (const Ref<Node> mooring = Scene::FindTagged("RaftSpawn")) Instantiate(RaftTemplate, mooring);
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
/// How long the pictures have been apart since the player could play, in a quarter of a millisecond, so that a long
/// game holds no more of them than a short one.
struct Pace {
    static constexpr double Step = 0.25;
    static constexpr size_t Longest = 8000;
    std::optional<std::chrono::steady_clock::time_point> last;
    /// The last counts every gap as long as it or longer.
    std::array<uint32_t, Longest + 1> gaps{};
    size_t count = 0;

    void Shown() {
        const auto now = std::chrono::steady_clock::now();
        if (last) {
            const double gap = std::chrono::duration<double, std::milli>(now - *last).count();
            ++gaps[std::min(static_cast<size_t>(gap / Step), Longest)];
            ++count;
        }
        last = now;
    }
};
Global<Pace> pace;

/// On an island he walks; on the chart he chooses where to sail.
bool IsPlayable() {
    const std::string_view scene = Scene::ActiveName();
    if (scene == SceneNames::LoadingScene) wait->loaded = true;
    if (!wait->loaded || !HasGame() || scene == SceneNames::LoadingScene) return false;
    return scene == SceneNames::WorldMap || FindPlayer();
}

} // namespace

std::vector<std::string> Arrival::TemplatesFor(const Node& scene) {
    bool spawn = false, mooring = false;
    std::vector<const Node*> unseen{&scene};
    while (!unseen.empty()) {
        const Node& node = *unseen.back();
        unseen.pop_back();
        spawn |= node.HasTag("PlayerSpawn") || node.Get<BorderManager>();
        mooring |= node.HasTag("RaftSpawn");
        for (const Ref<Node>& child : node.Children()) unseen.push_back(child.Get());
    }
    std::vector<std::string> templates;
    if (spawn) templates.emplace_back(PlayerTemplate);
    if (mooring) templates.emplace_back(RaftTemplate);
    return templates;
}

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

void Arrival::Requested() {
    TellPace();
    *wait = {.waiting = true, .requested = std::chrono::steady_clock::now()};
}

void Arrival::TellPace() {
    const Pace gone = std::exchange(*pace, {});
    if (gone.count == 0) return;
    const auto rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(gone.count)));
    size_t bin = 0;
    for (size_t seen = gone.gaps[0]; seen < rank;) seen += gone.gaps[++bin];
    Log::Info("Presented {} pictures on {} since it was playable; 99 % came within {:.2f} ms of the one before",
              gone.count + 1, Scene::ActiveName(), static_cast<double>(bin + 1) * Pace::Step);
}

void Arrival::OnPicture() {
    if (!wait->waiting) return pace->Shown();
    // The player acts on what he sees: the game answers him no sooner than in the picture after the first.
    if (!IsPlayable() || !std::exchange(wait->shown, true)) return;
    wait->waiting = false;
    pace->Shown();
    if (wait->requested)
        Log::Info(
            "Playable on {} {:.0f} ms after its request", Scene::ActiveName(),
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *wait->requested).count());
    else
        Log::Info("Playable on {} {:.0f} ms after the start", Scene::ActiveName(),
                  Clock::MillisecondsSinceProcessStart());
}

} // namespace mt
