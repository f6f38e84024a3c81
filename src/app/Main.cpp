#include <charconv>

#include <CLI/CLI.hpp>
#include <malloc.h>

#include "app/Application.h"
#include "app/Arrival.h"
#include "app/Failure.h"
#include "app/SceneLoader.h"
#include "engine/base/Resources.h"
#include "engine/desktop/MainLoop.h"
#include "engine/desktop/Window.h"
#include "engine/navigation/NavWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/Sea.h"
#include "services/BuildSettings.h"

namespace {

namespace fs = std::filesystem;

/// Ends the game's objects and its server while the window is still there, however the run ends.
struct Teardown {
    ~Teardown() { mt::ResetGlobals(); }
};

constexpr int SmallestSide = 160, LargestSide = 16384;

/// "1280x720" as a width and a height in pixels, or nothing.
std::optional<mt::IVec2> ParseSize(std::string_view text) {
    mt::IVec2 size;
    const char* end = text.data() + text.size();
    const auto width = std::from_chars(text.data(), end, size.x);
    if (width.ec != std::errc() || width.ptr == end || *width.ptr != 'x') return std::nullopt;
    const auto height = std::from_chars(width.ptr + 1, end, size.y);
    if (height.ec != std::errc() || height.ptr != end) return std::nullopt;
    if (glm::any(glm::lessThan(size, mt::IVec2(SmallestSide))) ||
        glm::any(glm::greaterThan(size, mt::IVec2(LargestSide))))
        return std::nullopt;
    return size;
}

const CLI::Validator WindowSize(
    [](const std::string& text) {
        return ParseSize(text) ? std::string()
                               : fmt::format(
                                     "wants a width and a height in pixels, each from {} to {}, like 1280x720; "
                                     "not \"{}\"",
                                     SmallestSide, LargestSide, text);
    },
    "");

/// A folder given by hand is made only where its parent already is, so that a slip of the keyboard does not leave a
/// trail of new folders behind.
const CLI::Validator DataFolderPlace(
    [](const std::string& text) {
        const fs::path folder = fs::absolute(text);
        std::error_code ignored;
        if (fs::is_directory(folder, ignored)) return std::string();
        if (fs::exists(folder, ignored)) return fmt::format("wants a folder, and {} is a file", folder.string());
        if (!fs::is_directory(folder.parent_path(), ignored))
            return fmt::format("wants a folder that exists, or a new one inside a folder that exists; there is no {}",
                               folder.parent_path().string());
        return std::string();
    },
    "");

/// Runs before the libraries' own start-up, the earliest that a process can: from here on, a stop request waits for the
/// main loop, however soon it comes.
void CatchStopsAtOnce(int /*argc*/, char** /*argv*/, char** /*environment*/) { mt::StopSignals::Catch(); }
[[gnu::used, gnu::section(".preinit_array")]] constexpr auto catchStops = &CatchStopsAtOnce;

} // namespace

int main(int argc, char** argv) try {
    using namespace mt;
    // Each sound is synthesised on a thread of its own, and the graphics driver draws on one for each core. Given an
    // arena each, they would keep a lasting share of the memory that they free; two serve them as well.
    mallopt(M_ARENA_MAX, 2);
    // A buffer of a megabyte or more goes back to the system as soon as it is freed. Otherwise, once one has been
    // freed, the heap takes in those of its size, and what they leave scattered in it holds up the most memory of the
    // start.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    fs::path folder;
    std::string size;
    WindowOptions window{.title = "Marrowtide"};
    LaunchOptions launch;

    CLI::App options("Marrowtide: gather, craft, build, fight, trade and sail between islands.");
    options.set_version_flag("--version", fmt::format("Marrowtide {}", Constants::Version()));
    CLI::Option* folderOption = options.add_option("--data-dir", folder, "Where saves, settings and logs are kept")
                                    ->type_name("DIR")
                                    ->check(DataFolderPlace);
    try {
        folderOption->default_str(DataFolder::Usual("marrowtide").string());
    } catch (const FileError&) {
        // Then --data-dir is the only way, and the start says so.
    }
    options.add_option("--size", size, "The window's size in pixels")->check(WindowSize)->type_name("WxH");
    options.add_flag("--fullscreen", window.fullscreen, "Fill the screen; F11 switches");
    options.add_option("--scene", launch.firstScene, "Go straight to a scene")->type_name("NAME");
    options.add_flag("--developer", launch.developer,
                     "Switch the developer tools on: F1 opens the cheat panel, and the shop sells through a test store "
                     "that charges nothing");
    CLI11_PARSE(options, argc, argv);
    if (!size.empty()) window.size = *ParseSize(size);
    // Chosen, not made, before the options are checked, so that a refusal is worded in the player's language.
    DataFolder::Use(folder.empty() ? DataFolder::Usual("marrowtide") : folder);
    // A file that an install left out or that has been damaged since would end the game later, in any of its corners.
    Resources::CheckInstalled();
    // Nothing is made on the disk for a start that cannot go on.
    Application::CheckOptions(launch);
    const FolderLock lock(DataFolder::Path());
    Files::ClearDrafts(DataFolder::Path());
    Window::KeepInputTablesIn(DataFolder::Path() / "Cache/Input");

    window.icon = Bitmap::FromSvg(Resources::LoadText("Icon", ".svg"), {64, 64});
    window.opened = SceneLoader::Foresee;
    // A window of a given size is that large once it opens, and opening it takes a while: the title card's picture is
    // begun at once, and the call on opening finds it under way.
    if (window.size.x > 0 && !window.fullscreen) SceneLoader::Foresee(window.size);
    MainLoop loop(window);
    // Frames of a player's own pace have no need to wait for the ground of creatures that have yet to move; and each
    // is drawn, so the sea's chart can be begun before its first drawing.
    NavWorld::BakeAside(true);
    Sea::ChartAhead(true);
    const Teardown teardown;
    Application::Launch(launch);
    Tracked reporter;
    MainLoop::Presented().Add(&reporter, Arrival::OnPicture);
    loop.Run();
    Arrival::TellPace();
    return Failure::ExitStatus();
} catch (const std::exception& error) {
    mt::Failure::Tell(error);
    return 1;
}
