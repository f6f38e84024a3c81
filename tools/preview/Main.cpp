/*
 * A command-line tool that draws resources to a contact sheet. Run expands the paths given into
 * single subjects, has DrawSubject turn each into tiles, and saves the tiles as one PNG. Subjects
 * are guarded one by one, so a failure costs only that subject's tiles, and a log hook carries it
 * into the exit status.
 */
#include <atomic>

#include <CLI/CLI.hpp>

#include "Subjects.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/desktop/Window.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace mt {
namespace {

/// The resources that a path names: itself, or all in that folder. It may be written as a shell completes it.
std::vector<std::string> Expand(std::string path) {
    // "assets/Models/Nature/Rock.json" becomes "Models/Nature/Rock", and "assets/Models/Nature/"
    // becomes "Models/Nature".
    if (path.starts_with("assets/")) path.erase(0, path.find('/') + 1);
    if (path.ends_with(".json") || path.ends_with(".svg")) path.erase(path.rfind('.'));
    if (path.ends_with('/')) path.pop_back();
    // A resource goes before a folder of the same name.
    if (Resources::Exists(path) || Resources::Exists(path, ".svg")) return {path};
    std::vector<std::string> found = Resources::List(path, ".svg");
    std::ranges::copy(Resources::List(path), std::back_inserter(found));
    if (found.empty()) throw Error("there is no resource or folder {}", path);
    return found;
}

int Run(int argc, char** argv) {
    std::vector<std::string> paths;
    std::filesystem::path output = "build/shots/preview.png";
    PreviewOptions options;
    int columns = 0;
    // Plain arrays for the parser to fill; they are copied into the options afterwards.
    std::array<float, 3> from{}, at{};
    std::array<int, 2> screen{options.screen.x, options.screen.y};

    CLI::App app("Draws templates, scenes, models, icons and sounds, or whole folders of them, to a contact sheet.");
    app.add_option("resources", paths, "Resource paths or folders: Models/Nature, Scenes/HomeLocation")->required();
    app.add_option("-o,--output", output, "The PNG file; one sound also gives a WAV beside it")->capture_default_str();
    app.add_option("--size", options.size, "A tile's side in pixels")->check(CLI::Range(16, 4096));
    app.add_option("--views", options.views, "Sides of each thing: 4 for up to four things, else 1")
        ->check(CLI::Range(1, PreviewOptions::MostViews));
    app.add_option("--columns", columns, "Tiles in a row");
    app.add_option("--quality", options.quality, "0 to 5")->capture_default_str();
    app.add_option("--seconds", options.seconds, "How long things run before they are drawn")->capture_default_str();
    app.add_option("--screen", screen, "WxH, for scenes and screens")->delimiter('x')->check(CLI::Range(16, 8192));
    app.add_option("--from", from, "X,Y,Z to look at a scene from")->delimiter(',');
    app.add_option("--at", at, "X,Y,Z to look at")->delimiter(',');
    // Returns from Run at once when the arguments are wrong or only help was asked for.
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> subjects;
    for (const std::string& path : paths) std::ranges::copy(Expand(path), std::back_inserter(subjects));
    // Goes by the subjects found, not the paths typed, so a folder of thirty models counts as
    // thirty. A number given by hand stands.
    if (!app.count("--views") && subjects.size() <= 4) options.views = 4;
    // Left unset without the option, which lets a scene keep its own camera.
    if (app.count("--from")) options.from = Vec3(from[0], from[1], from[2]);
    options.at = {at[0], at[1], at[2]};
    options.screen = {screen[0], screen[1]};

    std::atomic<bool> failed = false;
    // Any message at Error level or above marks the run as failed, even when the sheet is still
    // written. The flag is atomic so that a message from another thread may set it.
    const LogHook watch([&](LogLevel level, std::string_view) { failed = failed || level >= LogLevel::Error; });
    // Set before any subject is drawn, so that game data goes beside the output and not to the
    // usual folder.
    DataFolder::Use(output.parent_path() / "preview-data");
    // Declared ahead of the renderer and so destroyed after it. Its size does not matter to the
    // pictures, whose sizes are passed to Capture.
    const Window window({.size = {16, 16}, .offscreen = true});
    Renderer renderer;
    std::vector<Tile> tiles;
    for (const std::string& subject : subjects)
        Guarded([&] { std::ranges::move(DrawSubject(subject, options, renderer), std::back_inserter(tiles)); });
    if (!tiles.empty()) {
        MakeContactSheet(tiles, columns).SavePng(output);
        fmt::print("{}\n", output.string());
        // Must follow the saving of the sheet, since replace_extension changes output itself:
        // preview.png becomes preview.wav.
        if (subjects.size() == 1 && IsSound(subjects[0]))
            Files::Replace(output.replace_extension(".wav"), EncodeWav(subjects[0]));
    }
    // Comes while the window and renderer still exist.
    ResetGlobals();
    return failed ? 1 : 0;
}

} // namespace
} // namespace mt

int main(int argc, char** argv) {
    int status = 1;
    mt::Guarded([&] { status = mt::Run(argc, argv); });
    return status;
}
