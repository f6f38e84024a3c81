#include <fstream>
#include <sstream>
#include <thread>

#include "Bench.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "support/Game.h"
#include "support/LargeBase.h"
#include "support/Process.h"

// The program itself, as a player starts it: in a window of 1280x720, at its own pace, with its own server.

namespace mt::bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int Runs = 3;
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
    Program(const test::VirtualDisplay& display, const fs::path& folder)
        : _log(RemovedLog(folder)),
          _process(display.On(fmt::format("ALSOFT_DRIVERS=null '{}' --data-dir '{}' --size 1280x720",
                                          ProgramPath().string(), folder.string()))) {}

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

    void Quit() {
        if (const int code = _process.Terminate(); code != 0) throw Error("the program ended with {}", code);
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

/// Runs the driver on the folder, which it leaves as a player's who has agreed to the terms, at this quality.
void Prepare(const fs::path& folder, bool fresh, std::optional<int> quality) {
    fs::create_directories(folder);
    DataFolder::Use(folder);
    if (!fresh) test::Game({.prepare = test::BuildLargeBase});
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
    const Start start{milliseconds, program.PeakMegabytes()};
    program.Quit();
    return start;
}

/// The medians of a few starts.
Start MedianStart(const test::VirtualDisplay& display, const fs::path& prepared, const fs::path& run) {
    std::vector<double> times, peaks;
    for (int i = 0; i < Runs; ++i) {
        const Start start = StartOn(display, prepared, run);
        times.push_back(start.milliseconds);
        peaks.push_back(start.peakMegabytes);
    }
    return {Percentile(times, 0.5), Percentile(peaks, 0.5)};
}

} // namespace

void MeasureProgram() {
    const fs::path root = test::TemporaryFolder() / "program";
    fs::create_directories(root);
    struct Kind {
        std::string_view name;
        bool fresh;
        std::optional<int> quality;
    };
    // A new player keeps the quality that the game chooses for the machine.
    constexpr Kind Kinds[] = {{"a returning player at quality 0", false, 0},
                              {"a returning player at quality 5", false, 5},
                              {"a new game", true, std::nullopt}};
    const test::VirtualDisplay display(1280, 720);
    double slowest = 0, peak = 0;
    for (const Kind& kind : Kinds) {
        const fs::path prepared = root / kind.name;
        Prepare(prepared, kind.fresh, kind.quality);
        const Start start = MedianStart(display, prepared, root / "run");
        Note("the program's start, {}: {:.0f} ms, {:.0f} MB at most", kind.name, start.milliseconds,
             start.peakMegabytes);
        slowest = std::max(slowest, start.milliseconds);
        if (kind.quality == 5) peak = start.peakMegabytes;
    }
    fs::remove_all(root);
    Report("start_ms", slowest, 1000.0);
    Report("peak_rss_mb", peak, 300.0);
}

} // namespace mt::bench
