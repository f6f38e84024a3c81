/*
 * A command-line tool that turns island plans into map files. For each scene it opens the scene,
 * parses the plan of the same name, has a Surveyor lay it out and writes the result as commented
 * JSON. The first scene that fails ends the run, while maps written before it stay.
 */
#include <CLI/CLI.hpp>

#include "Surveyor.h"
#include "app/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scene.h"

namespace mt {
namespace {

constexpr std::string_view PlanFolder = "Islands/Plans";

// Keeps two decimals: 1.236 becomes 1.24, and -0.004, which would round to -0, becomes 0.
std::string ToText(SharedVector3 vector) {
    // Adding zero turns a negative zero into a plain one.
    const auto rounded = [](float value) { return std::round(value * 100) / 100 + 0.0f; };
    return fmt::format(R"({{"X": {}, "Y": {}, "Z": {}}})", rounded(vector.X), rounded(vector.Y), rounded(vector.Z));
}

/// One object a line, so that a change reads well.
std::string ToText(const IslandMap& map, std::string_view plan) {
    std::vector<std::string> lines;
    for (const auto& [id, object] : map.Objects)
        lines.push_back(
            fmt::format(R"(  "{0}": {{"ObjectID": {0}, "ConfigID": "{1}", "SpawnPosition": {2}, "SpawnRotation": {3}, )"
                        R"("DropID": "{4}", "IsActive": {5}, "IsRenewable": {6}, "TimeToRenew": {7}}})",
                        id, object.ConfigID, ToText(object.SpawnPosition), ToText(object.SpawnRotation), object.DropID,
                        object.IsActive, object.IsRenewable, object.TimeToRenew));
    return fmt::format("// Written by marrowtide-maps from {}.\n{{ \"Hash\": {}, \"Objects\": {{\n{} }} }}\n", plan,
                       map.Hash, fmt::join(lines, ",\n"));
}

void WriteMap(const std::string& scene) {
    // Scenes share one process, so what the last one left is cleared, and the components are
    // registered again before the scene that uses them opens.
    ResetGlobals();
    RegisterGameComponents();
    Scene::Open(scene);
    const std::string plan = fmt::format("{}/{}", PlanFolder, scene);
    const IslandMap map = Surveyor(Parse<IslandPlan>(Resources::ParseJson(plan))).LayOut();
    const auto file = AssetFolder() / "Def/IslandsMaps" / (scene + ".json");
    // The layout is complete by now. Had it thrown, the old map would still be in place.
    Files::Replace(file, AsBytes(ToText(map, plan)));
    fmt::print("{}: {} objects\n", file.string(), map.Objects.size());
}

int Run(int argc, char** argv) {
    std::vector<std::string> scenes;
    CLI::App app("Writes the map of each island in Def/IslandsMaps, from its scene and its plan in Islands/Plans.");
    app.add_option("scenes", scenes, "Such as HomeLocation; all that have a plan when none is named");
    CLI11_PARSE(app, argc, argv);

    // With no scene named, "Islands/Plans/HomeLocation" gives "HomeLocation": the folder and its
    // slash are cut off.
    if (scenes.empty())
        for (const std::string& plan : Resources::List(PlanFolder))
            scenes.push_back(plan.substr(PlanFolder.size() + 1));
    for (const std::string& scene : scenes) {
        try {
            WriteMap(scene);
        } catch (const Error& error) {
            // Puts the scene's name in front, as the messages from the layout do not carry it.
            throw Error("{}: {}", scene, error.what());
        }
    }
    return 0;
}

} // namespace
} // namespace mt

int main(int argc, char** argv) {
    // Stays 1 unless Run gets as far as returning a status.
    int status = 1;
    mt::Guarded([&] { status = mt::Run(argc, argv); });
    mt::ResetGlobals();
    return status;
}
