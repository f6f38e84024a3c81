#include <sys/resource.h>

#include "Bench.h"
#include "actors/ai/CreatureBrain.h"
#include "actors/creatures/Creature.h"
#include "actors/player/Player.h"
#include "app/SceneLoader.h"
#include "engine/base/Resources.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Graphics.h"
#include "support/Game.h"
#include "support/LargeBase.h"
#include "world/building/menu/BuildingShower.h"

namespace mt::bench {
namespace {

using test::Game;

/// Leaves out the time that other programs take from this thread, and what it waits for the disk.
double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

/// The data folder of a player who has just installed the game.
class EmptyDataFolder {
public:
    EmptyDataFolder() { DataFolder::Use(_path); }
    ~EmptyDataFolder() { std::filesystem::remove_all(_path); }

private:
    const std::filesystem::path _path = test::TemporaryFolder();
};

/// Times every frame, with all that drawing it takes short of the graphics driver.
class FrameTimer : public Tracked {
public:
    FrameTimer() { Frame::On(Stage::Drawing).Add(this, &FrameTimer::Draw); }

    double Slowest(double share) const { return Percentile(_times, share); }

private:
    void Draw() {
        for (const Ref<Camera>& camera : Camera::All()) _queue.Gather(camera->GetView(Screen::Size()));
        _overlay.Clear();
        Graphics::Overlay().Raise(_overlay);
        const double now = ThreadMilliseconds();
        if (const auto last = std::exchange(_last, now)) _times.push_back(now - *last);
    }

    DrawQueue _queue;
    DrawList _overlay;
    std::optional<double> _last;
    std::vector<double> _times;
};

/// Half a minute of running in a circle and swinging, with the whole island giving chase.
double SlowFrameOfARound(Game& game) {
    game.waitsForServer = false;
    Graphics::SetQuality(Graphics::HighestQuality);
    for (const Ref<Creature>& creature : Scene::FindAll<Creature>()) {
        creature->DamageOfMob = 0.01f;
        creature->Owner().Require<CreatureBrain>().Alert();
    }
    const FrameTimer timer;
    for (const Key key : {Key::W, Key::Space}) Input::Send(InputEvents::KeyDown{key});
    for (int frame = 0; frame < 30 * Game::FramesPerSecond; ++frame) game.Send(InputEvents::Look{{15, 0}});
    Input::ReleaseAll();
    game.waitsForServer = true;
    return timer.Slowest(0.99);
}

/// Until the player's first picture has been drawn, at the quality that suits a machine without a graphics card.
void Arrive(Game& game, std::string_view island) {
    game.WaitUntil([&] { return Scene::ActiveName() == island && FindPlayer(); });
    game.Frames(1);
    Graphics::SetQuality(0);
    test::Picture();
}

/// The most that any heading takes, from where the player stands.
struct WorstView {
    int drawCalls = 0;
    int triangles = 0;

    void LookRound(Game& game) {
        for (int heading = 0; heading < 8; ++heading) {
            game.Look({300, 0});
            triangles = std::max(triangles, Draw(0).triangles);
            drawCalls = std::max(drawCalls, Draw(Graphics::HighestQuality).drawCalls);
        }
    }

    static RenderStatistics Draw(int quality) {
        Graphics::SetQuality(quality);
        test::OffscreenRenderer().Capture(Screen::Size() / 8);
        return test::OffscreenRenderer().Statistics();
    }
};

} // namespace

void MeasurePlay() {
    const EmptyDataFolder folder;
    std::optional<Game> game;
    const double start = MillisecondsOf([&] {
        game.emplace(Game::Options{.prepare = test::BuildLargeBase, .arrives = false});
        Arrive(*game, SceneNames::HomeScene);
    });
    Report("start_ms", start, 1500);

    game->WaitForArrival();
    WorstView worst;
    worst.LookRound(*game);
    game->WalkTo(Scene::FindTagged("BuildingSite")->Position(), 16);
    game->Press(Key::B);
    game->Seconds(1);
    worst.LookRound(*game);
    game->Tap("build_wall_1");
    Report("base_frame_p99_ms", SlowFrameOfARound(*game), 4);
    if ((*BuildingShower::Current)->GetBuildingUIState() != BuildingUIState::Show)
        throw Error("build mode is not open");

    double scene = 0, frame = 0;
    for (const std::string& map : Resources::List("Def/IslandsMaps")) {
        const std::string island = std::filesystem::path(map).filename();
        const double change = MillisecondsOf([&] {
            SceneLoader::Load(island);
            game->Frames(1);
            Arrive(*game, island);
        });
        game->WaitForArrival();
        worst.LookRound(*game);
        const double slow = SlowFrameOfARound(*game);
        fmt::print("  {}: scene {:.0f} ms, frame {:.2f} ms\n", island, change, slow);
        scene = std::max(scene, change);
        // Home has the large base, and a budget of its own.
        if (island != SceneNames::HomeScene) frame = std::max(frame, slow);
    }
    Report("scene_ms", scene, 500);
    Report("frame_p99_ms", frame, 2);
    Report("draw_calls", worst.drawCalls, 150);
    Report("triangles_low", worst.triangles, 40'000);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Report("peak_rss_mb", static_cast<double>(usage.ru_maxrss) / 1024, 300);
}

} // namespace mt::bench
