#include <CLI/CLI.hpp>

#include "app/Application.h"
#include "app/Failure.h"
#include "engine/desktop/MainLoop.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/StopSignals.h"
#include "host/BuildSettings.h"

namespace {

/// Ends the game's objects and its server while the window is still there, however the run ends.
struct Teardown {
    ~Teardown() { mt::ResetGlobals(); }
};

/// Runs before the libraries' own start-up, the earliest that a process can: from here on, a stop request waits for the
/// main loop, however soon it comes.
void CatchStopsAtOnce(int /*argc*/, char** /*argv*/, char** /*environment*/) { mt::StopSignals::Catch(); }
[[gnu::used, gnu::section(".preinit_array")]] constexpr auto catchStops = &CatchStopsAtOnce;

} // namespace

int main(int argc, char** argv) try {
    using namespace mt;
    std::filesystem::path folder;
    std::array<int, 2> size{};
    WindowOptions window{.title = "Marrowtide"};
    LaunchOptions launch;

    CLI::App options("Marrowtide: gather, craft, build, fight, trade and sail between islands.");
    options.set_version_flag("--version", fmt::format("Marrowtide {}", Constants::Version()));
    options.add_option("--data-dir", folder, "Where saves, settings and logs are kept")->type_name("DIR");
    options.add_option("--size", size, "The window's size")
        ->delimiter('x')
        ->check(CLI::Range(160, 16384).description(""))
        ->type_name("WxH");
    options.add_flag("--fullscreen", window.fullscreen, "Fill the screen; F11 switches");
    options.add_option("--scene", launch.firstScene, "Go straight to a scene")->type_name("NAME");
    options.add_flag("--developer", launch.developer, "Switch the developer tools on; F1 opens the cheat panel");
    CLI11_PARSE(options, argc, argv);
    window.size = {size[0], size[1]};

    DataFolder::Use(folder.empty() ? DataFolder::Usual("marrowtide") : folder);
    const FolderLock lock(DataFolder::Path());
    MainLoop loop(window);
    const Teardown teardown;
    Application::Launch(launch);
    loop.Run();
    return Failure::ExitStatus();
} catch (const std::exception& error) {
    mt::Failure::Tell(error.what());
    return 1;
}
