#include "Bench.h"
#include "actors/ai/CreatureBrain.h"
#include "actors/creatures/Creature.h"
#include "actors/player/Player.h"
#include "app/SceneLoader.h"
#include "engine/base/Resources.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Graphics.h"
#include "host/Game.h"
#include "rules/world/BuildModule.h"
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

/// Times every frame from its input to its drawing, with all that drawing takes short of the graphics driver. What the
/// driver does between frames, such as storing the preferences now and then, is not the game's and does not count.
class FrameTimer : public Tracked {
public:
    FrameTimer() {
        Frame::On(Stage::Input).Add(this, &FrameTimer::Begin);
        Frame::On(Stage::Drawing).Add(this, &FrameTimer::Draw);
    }

    double Slowest(double share) const { return Percentile(_times, share); }

private:
    void Begin() { _begun = ThreadMilliseconds(); }

    void Draw() {
        for (const Ref<Camera>& camera : Camera::All()) _queue.Gather(camera->GetView(Screen::Size()));
        _overlay.Clear();
        Graphics::Overlay().Raise(_overlay);
        if (_begun) _times.push_back(ThreadMilliseconds() - *std::exchange(_begun, std::nullopt));
    }

    DrawQueue _queue;
    DrawList _overlay;
    std::optional<double> _begun;
    std::vector<double> _times;
};

/// How many of the island's creatures hunt the player, and how many of them are close enough to fight.
std::pair<int, int> Fighters() {
    const Vec3 player = FindPlayer()->Position();
    std::pair<int, int> fighters;
    for (const Ref<Creature>& creature : Scene::FindAll<Creature>()) {
        if (!creature->IsAgressive()) continue;
        ++fighters.first;
        if (glm::distance(creature->Owner().Position(), player) < 12) ++fighters.second;
    }
    return fighters;
}

/// Half a minute of running in a circle and swinging, with the whole island giving chase.
double SlowFrameOfARound(Game& game, std::string_view where) {
    game.waitsForServer = false;
    Graphics::SetQuality(Graphics::HighestQuality);
    for (const Ref<Creature>& creature : Scene::FindAll<Creature>()) {
        creature->DamageOfMob = 0.01f;
        creature->Owner().Require<CreatureBrain>().Alert();
    }
    const FrameTimer timer;
    for (const Key key : {Key::W, Key::Space}) Input::Send(InputEvents::KeyDown{key});
    int hunting = 0, inReach = 0;
    for (int frame = 0; frame < 30 * Game::FramesPerSecond; ++frame) {
        game.Send(InputEvents::Look{{15, 0}});
        // Once a second: looking through the island takes longer than many a frame.
        if (frame % Game::FramesPerSecond != 0) continue;
        const auto [now, near] = Fighters();
        hunting = std::max(hunting, now);
        inReach = std::max(inReach, near);
    }
    Input::ReleaseAll();
    game.waitsForServer = true;
    const double slowest = timer.Slowest(0.99);
    Note("{}: frame {:.2f} ms; {} creatures hunting, up to {} of them in reach", where, slowest, hunting, inReach);
    return slowest;
}

/// Until the player's first picture has been drawn, at the quality that suits a machine without a graphics card.
void Arrive(Game& game, std::string_view island) {
    game.WaitUntil([&] { return Scene::ActiveName() == island && FindPlayer(); });
    game.Frames(1);
    Graphics::SetQuality(0);
    test::Picture();
}

/// The most that any heading takes, from where the player stands: draw calls at the highest quality, triangles at the
/// lowest. Each quality goes round once, as a player would keep to one, rather than switching at every heading.
struct WorstView {
    int drawCalls = 0;
    int triangles = 0;

    void LookRound(Game& game) {
        for (const int quality : {0, Graphics::HighestQuality}) {
            Graphics::SetQuality(quality);
            for (int heading = 0; heading < Headings; ++heading) {
                game.Look({300, 0});
                test::OffscreenRenderer().Capture(Screen::Size() / 8);
                const RenderStatistics& drawn = test::OffscreenRenderer().Statistics();
                int& worst = quality == 0 ? triangles : drawCalls;
                worst = std::max(worst, quality == 0 ? drawn.triangles : drawn.drawCalls);
            }
        }
    }

    static constexpr int Headings = 8;
};

/// Looks round where the player arrives and beside the base, then opens build mode with a wall in hand and plays a
/// round there.
double FrameAtTheBase(Game& game, WorstView& worst) {
    worst.LookRound(game);
    game.WalkTo(Scene::FindTagged("BuildingSite")->Position(), 16);
    game.Press(Key::B);
    game.Seconds(1);
    worst.LookRound(game);
    game.Tap("build_wall_1");
    Note("home: a base of {} pieces, build mode open", Rules<BuildModule>().GetContainers().size());
    const double slowest = SlowFrameOfARound(game, "the base");
    if ((*BuildingShower::Current)->GetBuildingUIState() != BuildingUIState::Show)
        throw Error("build mode is not open");
    return slowest;
}

} // namespace

void MeasurePlay() {
    const EmptyDataFolder folder;
    std::optional<Game> game;
    game.emplace(Game::Options{.prepare = test::BuildLargeBase, .arrives = false});
    Arrive(*game, SceneNames::HomeScene);
    // The real program's start has its figure; this one runs unpaced, and does not wait for the server.
    Note("the driver's start: {:.0f} ms", Clock::MillisecondsSinceProcessStart());

    game->WaitForArrival();
    WorstView worst;
    Report("base_frame_p99_ms", FrameAtTheBase(*game, worst), 4.0);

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
        Note("{}: scene {:.0f} ms, {:.0f} MB", island, change, ResidentMegabytes());
        const double slow = SlowFrameOfARound(*game, island);
        scene = std::max(scene, change);
        // Home has the large base, and a budget of its own.
        if (island != SceneNames::HomeScene) frame = std::max(frame, slow);
    }
    // The real program's change of scene has its figure; this one runs unpaced, and does not wait for the server.
    Note("the driver's slowest change of scene: {:.0f} ms", scene);
    Report("frame_p99_ms", frame, 2.0);
    Report("draw_calls", worst.drawCalls, 150);
    Report("triangles_low", worst.triangles, 40'000);

    game.reset();
    game.emplace(Game::Options{.prepare = test::BuildHugeBase});
    WorstView huge;
    Report("base2000_frame_p99_ms", FrameAtTheBase(*game, huge), 4.0);
    Report("triangles_low_2000", huge.triangles, 40'000);
}

} // namespace mt::bench
