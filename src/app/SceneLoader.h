#pragma once

#include "engine/ui/Forward.h"
#include "services/SceneNames.h"

namespace mt {

/// The loading scene, which every change of scene passes through. It waits for the save to be loaded, loads the target
/// and prepares the arrival there.
class SceneLoader : public Component {
public:
    /// Saves, and goes to the scene. An empty name means where the player would start.
    static void Load(std::string_view sceneName);
    /// Starts the client afresh without saving, from the server's state.
    static void FullReload();
    /// Throws when the scene cannot be the first.
    static void CheckFirstScene(std::string_view firstScene, bool developer);
    /// Opens the program's first scene. A scene of the game is reached through the loading scene.
    static void SceneLoadHandler(std::string_view firstScene);
    /// Starts rasterising the title card's picture, the largest of the first scene, for a window of this many pixels.
    static void Foresee(IVec2 screenSize);

    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    Routine InitializeSharedLogic();
    Routine LoadScseneAsync();

    static inline Global<std::string> _sceneToLoad;

    Ref<Label> _versionText;
    Ref<Label> _titleText;
    Ref<Label> _informationText;
    Ref<Image> _loadingindicator;
    size_t _infodotNumber = 0;
    float _timer = 0;
};

/// Lets content start the present scene again, directly and without saving.
class Restarter : public Component {
public:
    void Expose(Operations& operations) override { operations.Add("RestartScene", &Restarter::RestartScene); }
    void RestartScene() { Scene::Load(Scene::ActiveName()); }
};

} // namespace mt
