#include <fstream>
#include <thread>

#include "actors/nodes/InteractableIslandObject.h"
#include "actors/player/Player.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "rules/items/PlayerInventoryModule.h"
#include "support/Game.h"
#include "support/Process.h"

namespace mt::test {
namespace {

using namespace std::chrono_literals;

constexpr float DegreesPerPixel = 0.15f;

bool FileHas(const std::filesystem::path& file, std::string_view text) {
    const std::optional<Bytes> bytes = Files::Read(file);
    return bytes && AsText(*bytes).find(text) != std::string_view::npos;
}

/// By the wall clock, and with the patience that a busy machine needs.
template <class Step>
void RepeatUntilWritten(const std::filesystem::path& file, std::string_view text, Step step) {
    for (const auto end = std::chrono::steady_clock::now() + 120s; !FileHas(file, text); step())
        if (std::chrono::steady_clock::now() > end) throw Error("{} never came to hold {}", file.string(), text);
}

void Doze() { std::this_thread::sleep_for(50ms); }

/// An X server that shows nothing.
class VirtualDisplay {
public:
    VirtualDisplay() { RepeatUntilWritten(_numberFile, "\n", Doze); }

    /// The command, set to run on this display.
    std::string On(std::string_view command) const {
        int number = 0;
        std::ifstream(_numberFile) >> number;
        return fmt::format("env DISPLAY=:{} {}", number, command);
    }

    void Do(std::string_view gestures) const {
        if (Process(On(fmt::format("xdotool {}", gestures))).Wait() != 0) throw Error("cannot {}", gestures);
    }

private:
    std::filesystem::path _numberFile = TemporaryFolder() / "display";
    Process _server{
        fmt::format("Xvfb -displayfd 1 -screen 0 960x540x24 -nolisten tcp -noreset > '{}'", _numberFile.string())};
};

float TurnToNearestPalm() {
    const Ref player = FindPlayer();
    Vec3 nearest(Infinity);
    for (const auto& node : Scene::FindAll<InteractableIslandObject>()) {
        const Vec3 way = Flat(node->Owner().Position() - player->Position());
        if (node->GetId() == "node_palm" && glm::length(way) < glm::length(nearest)) nearest = way;
    }
    return DeltaAngle(player->Angles().y, EulerAngles(LookRotation(nearest)).y);
}

/// The driver only prepares the data folder and reads the outcome. In between, the program itself runs in a window.
TEST(Desktop, TheProgramFellsAPalmByMouseAndKeysAndSavesAsItCloses) {
    Game game({.prepare = [](SharedLogicCore& save) { save.Get<PlayerInventoryModule>().Add("tool_axe_iron", 1); }});
    const int drag = RoundToInt(TurnToNearestPalm() / DegreesPerPixel);
    Preferences::SetFloat("GlobalSettings", 0);
    game.Quit();
    ResetGlobals();
    game.StopServer();
    const auto analytics = DataFolder::Path() / "analytics.jsonl";
    Files::Remove(analytics);

    const VirtualDisplay display;
    // The graphics driver is unloaded before leaks are looked for, and all that it kept would count.
    Process program(display.On(fmt::format(
        "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null '{}' --data-dir '{}' --size 960x540 --scene HomeLocation",
        MARROWTIDE_PROGRAM, DataFolder::Path().string())));
    RepeatUntilWritten(analytics, "IslandEnter", Doze);

    // Input that comes while the island loads waits in the window's queue.
    display.Do(fmt::format("mousemove {} 250 mousedown 1 sleep 0.3 mousemove {} 250 sleep 0.3 mouseup 1",
                           480 - drag / 2, 480 - drag / 2 + drag));
    RepeatUntilWritten(analytics, "node_palm",
                       [&] { display.Do("keydown w sleep 0.2 keyup w keydown e sleep 0.3 keyup e"); });
    EXPECT_EQ(program.Terminate(), 0);
    EXPECT_FALSE(FileHas(DataFolder::Path() / "LogFile", "\nError "));
    EXPECT_FALSE(FileHas(DataFolder::Path() / "LogFile", "\nException "));

    game.StartServer();
    game.Restart();
    EXPECT_GT(Rules<PlayerInventoryModule>().Count("res_wood"), 0);
    EXPECT_NE(RoundToInt(TurnToNearestPalm() / DegreesPerPixel), drag) << "the palm is still there";
}

} // namespace
} // namespace mt::test
