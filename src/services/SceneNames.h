#pragma once

#include "engine/scene/Scene.h"

namespace mt {

namespace SceneNames {

inline constexpr std::string_view LoadingScene = "SceneLoader";
inline constexpr std::string_view WorldMap = "globalMap_1";
inline constexpr std::string_view UntitledScene = "Untitled";
inline constexpr std::string_view HomeScene = "HomeLocation";
inline constexpr std::string_view StartScene = HomeScene;
inline constexpr std::string_view PrivacyPolicyScene = "PrivacyPolicy";
/// Where the scenes for developers lie, each of which tries out one piece alone.
inline constexpr std::string_view DeveloperScenes = "Dev/";

/// A bench or film set for developers: not an island, so no visit goes on record.
inline bool IsDeveloperScene(std::string_view name) { return name.starts_with(DeveloperScenes); }

inline const std::string& CurrentScene() { return Scene::ActiveName(); }

} // namespace SceneNames

} // namespace mt
