#pragma once

#include <string>

#include "services/SceneNames.h"

namespace mt {

struct LaunchOptions {
    std::string firstScene{SceneNames::PrivacyPolicyScene};
    bool developer = false;
    /// Off for a test that runs a server of its own, and names it in `NetworkManager::DefaultEndpoint`.
    bool localServer = true;
};

namespace Application {

/// Throws, with one line for the player, when the options ask for what the game does not have. Needs nothing but the
/// content.
void CheckOptions(const LaunchOptions& options);
/// All that comes before the first frame. The data folder must have been chosen. Throws, with one line for the player,
/// when the game cannot start.
void Launch(const LaunchOptions& options);
bool IsDeveloper();

} // namespace Application

/// Lets templates use every component type of the engine and the game.
void RegisterGameComponents();

} // namespace mt
