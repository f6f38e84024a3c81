#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

// Private to this folder.

namespace mt {

/// A template's node with all its "from", "set" and shorthands worked in.
struct Blueprint {
    struct Part {
        /// The type's name, perhaps followed by "#" and something that tells two of a type apart.
        std::string key;
        ComponentFactory factory = nullptr;
        bool enabled = true;
        Json fields;
    };

    /// Read once and kept.
    static const Blueprint& Load(std::string_view path);

    std::string name;
    std::string tag;
    Layer layer;
    bool active = true;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1};
    std::vector<Part> parts;
    std::vector<Blueprint> children;
};

/// Makes detached trees, whose hooks have not run.
class Assembly {
public:
    static std::unique_ptr<Node> Build(const Blueprint& blueprint);
    static std::unique_ptr<Node> Copy(const Node& original);
    static Node& Plant(std::unique_ptr<Node> tree, const Ref<Node>& parent) {
        return Node::Plant(std::move(tree), parent);
    }

private:
    std::unique_ptr<Node> MakeNodes(const Blueprint& blueprint);
    std::unique_ptr<Node> CopyNodes(const Node& original);

    // Fields are set once the whole tree exists, because they may point anywhere in it.
    std::vector<std::pair<const Json*, Component*>> _toRead;
    std::vector<std::pair<Component*, Component*>> _toCopy;
    Relinker _relinker;
};

} // namespace mt
