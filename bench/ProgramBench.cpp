#include <fstream>
#include <sstream>
#include <thread>

#include "Bench.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "support/Desktop.h"
#include "support/Game.h"
#include "support/LargeBase.h"

// The program itself, as a player starts it: in a window of 1280x720, at its own pace, with its own server.

namespace mt::bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int Runs = 3;
constexpr IVec2 WindowSize(1280, 720);
/// At home after the start, as long as a player looks round before he does anything else.
constexpr auto Stay = 4s;

fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "marrowtide"; }

std::string Text(const fs::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), {}};
}

/// The game in its window, on a data folder of its own.
class Program {
public:
    Program(const test::VirtualDisplay& display, const fs::path& folder, std::string_view options = {})
        : _log(RemovedLog(folder)),
          _process(
              display.On(fmt::format("ALSOFT_DRIVERS=null '{}' --data-dir '{}' --size {}x{} {}", ProgramPath().string(),
                                     folder.string(), WindowSize.x, WindowSize.y, options))) {}

    /// The milliseconds of the first "Playable on SCENE N ms after ..." in its log since it began, with the scene;
    /// waits for it.
    std::pair<std::string, double> Playable(std::string_view after) {
        const std::string ending = fmt::format(" ms after {}\n", after);
        for (const auto end = std::chrono::steady_clock::now() + 120s;; std::this_thread::sleep_for(20ms)) {
            const std::string log = Text(_log);
            if (const size_t at = log.find(ending, _logged); at != std::string::npos) {
                _logged = at + ending.size();
                std::istringstream words(log.substr(log.rfind("Playable on ", at) + 12));
                std::pair<std::string, double> playable;
                words >> playable.first >> playable.second;
                return playable;
            }
            if (std::chrono::steady_clock::now() > end) throw Error("the program never became playable");
        }
    }

    /// The most memory that it has held so far, as the system counts it.
    double PeakMegabytes() const {
        std::ifstream status(fmt::format("/proc/{}/status", _process.Id()));
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
        throw Error("the program has ended");
    }

    pid_t Id() const { return _process.Id(); }

    void Quit() {
        if (const int code = _process.Terminate(); code != 0) throw Error("the program ended with {}", code);
    }

    /// Once it has ended: how long, at most, 99 % of the pictures since it was playable took after the one before;
    /// nothing when it showed only one.
    std::optional<double> PresentedGap() const {
        const std::string log = Text(_log);
        const std::string_view ending = " ms of the one before";
        const size_t at = log.rfind(ending);
        if (at == std::string::npos) return std::nullopt;
        return std::stod(log.substr(log.rfind(' ', at - 1) + 1));
    }

private:
    /// Whatever came before, so that the log holds this run's lines alone.
    static fs::path RemovedLog(const fs::path& folder) {
        for (const std::string_view name : {"LogFile", "LogFile.old"}) fs::remove(folder / name);
        return folder / "LogFile";
    }

    fs::path _log;
    size_t _logged = 0;
    test::Process _process;
};

/// Runs the driver on the folder, which it leaves as a player's who has agreed to the terms, at this quality; a
/// returning one has this base at home.
void Prepare(const fs::path& folder, std::function<void(SharedLogicCore&)> base, std::optional<int> quality) {
    fs::create_directories(folder);
    DataFolder::Use(folder);
    if (base) test::Game({.prepare = std::move(base)});
    ResetGlobals();
    Preferences::SetInt("PrivacyPolicyVersion", 1);
    if (quality)
        for (const std::string_view key : {"GlobalSettings", "GlobalSettings_preset"})
            Preferences::SetFloat(key, static_cast<float>(*quality));
    if (!Preferences::Save()) throw Error("the preferences cannot be stored");
    ResetGlobals();
}

struct Start {
    double milliseconds = 0;
    double peakMegabytes = 0;
    /// The 99th percentile of the time between pictures, as the player sees them while he looks round.
    std::optional<double> presentedGap;
};

/// From the start of the process to the first picture in which the player can play; and the memory that it has held
/// by the time he has looked round.
Start StartOn(const test::VirtualDisplay& display, const fs::path& prepared, const fs::path& run) {
    fs::remove_all(run);
    fs::copy(prepared, run, fs::copy_options::recursive);
    Program program(display, run);
    const auto [scene, milliseconds] = program.Playable("the start");
    if (scene != "HomeLocation") throw Error("the game started on {}", scene);
    std::this_thread::sleep_for(Stay);
    Start start{milliseconds, program.PeakMegabytes()};
    program.Quit();
    start.presentedGap = program.PresentedGap();
    return start;
}

/// The points of the window, from its top left, that a player taps to go from home to each scene in turn with the
/// developers' panel: its list of scenes, the scene, and the button that goes. The driver finds them.
std::vector<std::vector<IVec2>> TapsToGo(const fs::path& folder, std::span<const std::string_view> scenes) {
    fs::create_directories(folder);
    DataFolder::Use(folder);
    std::vector<std::vector<IVec2>> taps;
    {
        test::Game game({.developer = true});
        game.Resize(WindowSize);
        for (const std::string_view scene : scenes) {
            game.Press(Key::F1);
            std::vector<IVec2>& points = taps.emplace_back();
            for (const std::string& control : {std::string("Window/Panel/Rows/Scene/Picker"), std::string(scene),
                                               std::string("Window/Panel/Rows/Scene/Load")}) {
                const Vec2 point = game.Aim(control);
                points.emplace_back(RoundToInt(point.x), WindowSize.y - RoundToInt(point.y));
                game.Tap(control);
            }
            game.WaitUntil([&] { return Scene::ActiveName() == scene; });
            game.WaitForArrival();
        }
    }
    ResetGlobals();
    fs::remove_all(folder);
    return taps;
}

/// From the tap that asks for each scene to the first picture in which the player can play there, as the program goes
/// from home to each in turn.
std::vector<double> ChangesOn(const test::VirtualDisplay& display, const fs::path& prepared, const fs::path& run,
                              std::span<const std::string_view> scenes, const std::vector<std::vector<IVec2>>& taps) {
    fs::remove_all(run);
    fs::copy(prepared, run, fs::copy_options::recursive);
    Program program(display, run, "--developer");
    program.Playable("the start");
    std::vector<double> changes;
    for (size_t i = 0; i < scenes.size(); ++i) {
        std::string gestures = test::FocusOn(program.Id()) + " key F1";
        for (const IVec2& point : taps[i])
            gestures += fmt::format(" sleep 0.4 mousemove {} {} mousedown 1 sleep 0.1 mouseup 1", point.x, point.y);
        display.Do(gestures);
        const auto [scene, milliseconds] = program.Playable("its request");
        if (scene != scenes[i]) throw Error("the program went to {} for {}", scene, scenes[i]);
        changes.push_back(milliseconds);
        std::this_thread::sleep_for(1s);
    }
    program.Quit();
    return changes;
}

/// The medians of a few starts.
Start MedianStart(const test::VirtualDisplay& display, const fs::path& prepared, const fs::path& run) {
    std::vector<double> times, peaks, gaps;
    for (int i = 0; i < Runs; ++i) {
        const Start start = StartOn(display, prepared, run);
        times.push_back(start.milliseconds);
        peaks.push_back(start.peakMegabytes);
        if (start.presentedGap) gaps.push_back(*start.presentedGap);
    }
    return {Percentile(times, 0.5), Percentile(peaks, 0.5),
            gaps.empty() ? std::nullopt : std::optional(Percentile(gaps, 0.5))};
}

} // namespace

void MeasureProgram() {
    const fs::path root = test::TemporaryFolder() / "program";
    fs::create_directories(root);
    struct Kind {
        std::string_view name;
        void (*base)(SharedLogicCore&);
        std::optional<int> quality;
    };
    // A new player keeps the quality that the game chooses for the machine. The last does not count as a start: it
    // is there for the memory of the largest base.
    constexpr Kind Kinds[] = {{"a returning player at quality 0", test::BuildLargeBase, 0},
                              {"a returning player at quality 5", test::BuildLargeBase, 5},
                              {"a new game", nullptr, std::nullopt},
                              {"a returning player at quality 5 with 2,000 pieces", test::BuildHugeBase, 5}};
    const test::VirtualDisplay display(1280, 720);
    double slowest = 0, peak = 0, peak2000 = 0, presented = 0;
    for (const Kind& kind : Kinds) {
        const fs::path prepared = root / kind.name;
        Prepare(prepared, kind.base, kind.quality);
        const Start start = MedianStart(display, prepared, root / "run");
        Note("the program's start, {}: {:.0f} ms, {:.0f} MB at most; 99 % of its pictures within {:.1f} ms", kind.name,
             start.milliseconds, start.peakMegabytes, start.presentedGap.value_or(NAN));
        if (kind.base == test::BuildHugeBase) {
            peak2000 = start.peakMegabytes;
            continue;
        }
        slowest = std::max(slowest, start.milliseconds);
        if (kind.quality == 5) peak = start.peakMegabytes;
        if (kind.quality == 0) {
            if (!start.presentedGap) throw Error("the program showed only one picture in {} s at home", Stay.count());
            presented = *start.presentedGap;
        }
    }

    // The sea chart, and back home to the large base, which takes longest.
    constexpr std::string_view Scenes[] = {"globalMap_1", "HomeLocation"};
    const auto taps = TapsToGo(root / "panel", Scenes);
    std::vector<std::vector<double>> changes(std::size(Scenes));
    for (int i = 0; i < Runs; ++i) {
        const auto times = ChangesOn(display, root / Kinds[0].name, root / "run", Scenes, taps);
        for (size_t scene = 0; scene < times.size(); ++scene) changes[scene].push_back(times[scene]);
    }
    double scene = 0;
    for (size_t i = 0; i < changes.size(); ++i) {
        Note("the program's change of scene to {}: {:.0f} ms", Scenes[i], Percentile(changes[i], 0.5));
        scene = std::max(scene, Percentile(changes[i], 0.5));
    }
    fs::remove_all(root);
    Report("start_ms", slowest, 800.0);
    Report("scene_ms", scene, 500.0);
    Report("peak_rss_mb", peak, 300.0);
    Report("peak_rss_2000_mb", peak2000, 300.0);
    Report("presented_frame_p99_ms_low", presented);
}

} // namespace mt::bench
