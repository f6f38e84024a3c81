#pragma once

namespace mt {

/// What the loading scene sets up around the scene that it loads: all that is in the game but in no scene's file.
namespace Arrival {

/// As soon as the save is loaded.
void SetUpManagers();
/// Just before the scene is switched to.
void PreloadViews(bool isIsland);
/// Furnishes the next scene that becomes active, before its start hooks.
void Expect();

} // namespace Arrival

} // namespace mt
