/*
 * Passes scene requests to `World` and searches its tree. `Load` and `LoadHeld` merely record a
 * request, which `World` carries out later, whereas `Open` switches inside the call. The tag
 * searches walk down from the hidden top node.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Resources.h"
#include "engine/scene/World.h"

namespace mt::Scene {
namespace {

void Request(std::string_view name, bool held) {
    if (!Exists(name)) throw Error("there is no scene \"{}\"", name);
    // Assigning the whole record drops any earlier request with its progress. An unheld load
    // starts at `HeldProgress`, a held one at 0.
    World::Get().load = {.name = std::string(name), .held = held, .progress = held ? 0 : World::HeldProgress};
}

} // namespace

bool Exists(std::string_view name) { return Resources::Exists(World::ScenePath(name)); }
const std::string& ActiveName() { return World::Get().sceneName; }

void Load(std::string_view name) { Request(name, false); }
void LoadHeld(std::string_view name) { Request(name, true); }
// Without a pending request the progress is 1, also before the first load.
float LoadProgress() { return World::Get().load ? World::Get().load->progress : 1; }

void AllowActivation() {
    if (auto& load = World::Get().load) load->held = false;
}

void Open(std::string_view name) {
    if (World::Get().inFrame) throw Error("scene \"{}\" cannot be opened during a frame", name);
    World::Get().SwitchScene(std::string(name));
}

Signal<const std::string&>& Changed() { return World::Get().sceneChanged; }

Signal<const std::string&>& LoadFailed() { return World::Get().sceneLoadFailed; }

const Node& Top() { return World::Get().ParentOrTop({}); }

Ref<Node> FindTagged(std::string_view tag) {
    Ref<Node> found;
    // Returning true ends the walk at the first match in depth-first order. Inactive nodes are
    // skipped with everything below them.
    Top().Walk(Inactive::Skip, [&](Node& node) {
        if (node.HasTag(tag)) found = node;
        return static_cast<bool>(found);
    });
    return found;
}

std::vector<Ref<Node>> FindAllTagged(std::string_view tag) {
    std::vector<Ref<Node>> found;
    Top().Walk(Inactive::Skip, [&](Node& node) {
        if (node.HasTag(tag)) found.emplace_back(node);
        return false;
    });
    return found;
}

} // namespace mt::Scene
