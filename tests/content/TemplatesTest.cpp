/*
 * Checks templates and scenes against the registered component types. The files are found by
 * listing the resources and dropping the folders of other formats, and each must pass the template
 * check. The component types they use are joined with those that a regular expression finds in the
 * source code, and a registered type must turn up there or in a list of exceptions. The last test
 * compares the scenes in the build settings with the scene files.
 */
#include <fstream>
#include <map>
#include <regex>

#include "app/Application.h"
#include "engine/base/Resources.h"
#include "engine/scene/Scene.h"
#include "services/BuildSettings.h"
#include "support/Test.h"

namespace mt::test {
namespace {

std::vector<std::string> TemplatesAndScenes() {
    // The other folders hold other formats.
    const std::string_view others[] = {"Animation/",     "Configs/",      "Def/",       "Instruments/",
                                       "Islands/Plans/", "Localization/", "Materials/", "Models/",
                                       "Playlists/",     "Shaders/",      "Sounds/"};
    std::vector<std::string> paths = Resources::List("");
    // A new folder that holds another format has to join the list above, or its files are checked
    // as templates.
    std::erase_if(paths, [&](const std::string& path) {
        return std::ranges::any_of(others, [&](std::string_view folder) { return path.starts_with(folder); });
    });
    return paths;
}

/// The component types that the game's code puts on nodes itself: `Add<T>`, `GetOrAdd<T>`, and a singleton's
/// `T::Instance()`, which makes it when there is none.
std::set<std::string> PlacedByCode() {
    // The first group drops namespaces, so Add<ui::PopUp> yields PopUp; the second takes the name
    // before ::Instance(). The match is on plain text, so a mention in a comment counts as well.
    static const std::regex placing(R"(\b(?:Add|GetOrAdd)<(?:\w+::)*(\w+)>|\b(\w+)::Instance\(\))");
    std::set<std::string> types;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceFolder() / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream file(entry.path());
        // The match iterators point into this string, so it has to live as long as the loop below.
        const std::string code{std::istreambuf_iterator<char>(file), {}};
        for (auto match = std::sregex_iterator(code.begin(), code.end(), placing); match != std::sregex_iterator();
             ++match)
            types.insert((*match)[1].matched ? (*match)[1].str() : (*match)[2].str());
    }
    return types;
}

/// Registered, and yet placed by no template, scene or code, with why each stays: content may carry it.
const std::map<std::string, std::string> unplaced = [] {
    // Grouped by reason for reading, then turned round into a map from type to reason for the
    // lookups.
    const std::pair<std::string_view, std::vector<std::string>> groups[] = {
        {"the earlier building mechanism", {"Buildbutton", "IconSender", "PretyBuilder", "UpgradingManager"}},
        {"an interaction for a piece outside a building site",
         {"BuildInteraction", "RemoveInteraction", "UpgradeInteraction"}},
        {"an interaction whose effect the content binds", {"InteractionSelector", "UseEventInteraction"}},
        {"a stat or damage part for a creature's template",
         {"Extracter", "GameStats", "MobDamageReceiver", "MobStats"}},
        {"a projectile that flies from its creation", {"Bolt"}},
        {"a scene helper", {"Billboard", "CollisionDetector", "RealTimeStaticBatching"}},
        {"shows the HUD in a scene that the loading scene does not bring", {"LevelUiInitializer"}},
        {"a plain window; the game's own derive from it", {"PopUp"}},
        {"a touch helper for a screen's element", {"CustomButtonTouchHandler"}},
        {"marks a quest row's action button", {"QuestActionButtonUI"}},
    };
    std::map<std::string, std::string> list;
    for (const auto& [why, types] : groups)
        for (const std::string& type : types) list.emplace(type, why);
    return list;
}();

TEST(Content, EveryTemplateAndSceneIsSound) {
    // Both tests that need the types register them, since either may run alone. When both run in
    // one process, this is called twice.
    RegisterGameComponents();
    // Comparing the error's text, not just whether there was one, puts the cause in the failure
    // message beside the path.
    for (const std::string& path : TemplatesAndScenes())
        EXPECT_EQ(ErrorOf([&] { CheckTemplate(path); }), "(nothing was thrown)") << path;
}

TEST(Content, EveryComponentTypeIsPlacedSomewhere) {
    RegisterGameComponents();
    std::set<std::string> placed = PlacedByCode();
    for (const std::string& path : TemplatesAndScenes()) placed.merge(ComponentTypesIn(path));
    const std::vector<std::string> registered = ComponentTypeNames();
    for (const std::string& type : registered)
        EXPECT_TRUE(placed.contains(type) || unplaced.contains(type)) << type << " is placed by nothing";
    // The list of exceptions stays short and true.
    for (const auto& [type, why] : unplaced) {
        EXPECT_FALSE(placed.contains(type)) << type << " is placed now";
        EXPECT_TRUE(std::ranges::count(registered, type)) << type << " is no longer registered";
    }
}

TEST(Content, TheBuildNumbersEverySceneOnce) {
    // This is a copy, so adding the folder leaves the settings alone. Sorting makes the build
    // order irrelevant, but it relies on Resources::List giving sorted paths. A scene listed twice
    // or left out makes the two lists differ.
    std::vector<std::string> listed = BuildSettings::Get().scenes;
    for (std::string& scene : listed) scene.insert(0, "Scenes/");
    std::ranges::sort(listed);
    EXPECT_EQ(listed, Resources::List("Scenes"));
}

} // namespace
} // namespace mt::test
