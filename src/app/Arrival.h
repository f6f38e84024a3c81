#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace mt {

/// What the loading scene sets up around the scene that it loads: all that is in the game but in no scene's file.
namespace Arrival {

/// As soon as the save is loaded.
void SetUpManagers();
/// The templates that arriving sets out in a scene of this tree, which has not been created: the player where he has a
/// place, and the raft at its mooring.
std::vector<std::string> TemplatesFor(const Node& scene);
/// Just before the scene is switched to.
void PreloadViews(bool isIsland);
/// Furnishes the next scene that becomes active, before its start hooks.
void Expect();

/// A scene has been asked for: the wait for it counts from now.
void Requested();
/// After each picture that reaches the screen. The first that can answer what the player does on seeing the scene,
/// after the start of the process or after a request for a scene, is logged with the time it took, as "Playable on
/// SCENE N ms after the start" or "after its request": the picture after the first in which he can play.
void OnPicture();
/// Logs how evenly the pictures have come since the last such line, as "Presented N pictures on SCENE since it was
/// playable; 99 % came within T ms of the one before". Nothing before the second of them.
void TellPace();

} // namespace Arrival

} // namespace mt
