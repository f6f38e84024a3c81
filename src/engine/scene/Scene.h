#pragma once

// All that a component needs: nodes, routines, tweens, time, templates, events and scenes.

#include <string>
#include <string_view>

#include "engine/base/Global.h"
#include "engine/scene/Event.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

/// A scene is the template "Scenes/" + name; the children of its root become the top nodes.
namespace mt::Scene {

bool Exists(std::string_view name);
/// Empty before the first scene.
const std::string& ActiveName();

/// Switches at the end of the frame: all but the kept nodes are destroyed, the new objects are created, and then
/// `Changed` is raised. A later request replaces this one. Throws when there is no such scene.
void Load(std::string_view name);
/// Loads over the next frames, and stops at a progress of 0.9 until `AllowActivation`.
void LoadHeld(std::string_view name);
float LoadProgress();
void AllowActivation();
/// Switches inside the call. Only between frames: for starting up, tools and tests.
void Open(std::string_view name);

/// Raised with the new scene's name, before its start hooks.
Signal<const std::string&>& Changed();
/// Raised with what went wrong when a requested scene cannot be read or built. The old scene stays, and nothing more
/// comes of the request.
Signal<const std::string&>& LoadFailed();

/// The hidden parent of all top nodes, kept ones included: where searches of the whole scene begin.
const Node& Top();

template <class T>
Ref<T> Find(Inactive inactive = Inactive::Skip) {
    return Top().GetInChildren<T>(inactive);
}

template <class T>
std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
    return Top().GetAllInChildren<T>(inactive);
}

/// Among the active nodes.
Ref<Node> FindTagged(std::string_view tag);
std::vector<Ref<Node>> FindAllTagged(std::string_view tag);

} // namespace mt::Scene
