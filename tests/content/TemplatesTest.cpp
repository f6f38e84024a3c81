#include "app/Application.h"
#include "engine/base/Resources.h"
#include "engine/scene/Scene.h"
#include "host/BuildSettings.h"
#include "support/Test.h"

namespace mt::test {
namespace {

TEST(Content, EveryTemplateAndSceneIsSound) {
    // The other folders hold other formats.
    const std::string_view others[] = {"Animation/",     "Configs/",      "Def/",       "Instruments/",
                                       "Islands/Plans/", "Localization/", "Materials/", "Models/",
                                       "Playlists/",     "Shaders/",      "Sounds/"};
    RegisterGameComponents();
    for (const std::string& path : Resources::List("")) {
        if (std::ranges::any_of(others, [&](std::string_view folder) { return path.starts_with(folder); })) continue;
        EXPECT_EQ(ErrorOf([&] { CheckTemplate(path); }), "(nothing was thrown)") << path;
    }
}

TEST(Content, TheBuildNumbersEverySceneOnce) {
    std::vector<std::string> listed = BuildSettings::Get().scenes;
    for (std::string& scene : listed) scene.insert(0, "Scenes/");
    std::ranges::sort(listed);
    EXPECT_EQ(listed, Resources::List("Scenes"));
}

} // namespace

} // namespace mt::test
