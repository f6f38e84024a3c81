/*
 * Turns blueprints and existing nodes into new node trees, in two passes: the first makes all
 * nodes and components, the second fills in the fields, so that a field can refer to something
 * later in the tree. The result is detached until `Plant` puts it under a parent. While a
 * component's fields are read, the world holds its node, from which paths in the JSON are
 * resolved.
 */
#include "engine/scene/Template.h"

#include "engine/base/Resources.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/World.h"

namespace mt {
namespace {

/// Makes a node the start of all paths that are read during its lifetime.
class Reading {
public:
    // The outer node is put back at the end, also when a read throws, so readings can nest.
    explicit Reading(Node& node) : _outer(std::exchange(World::Get().nodeBeingRead, &node)) {}
    ~Reading() { World::Get().nodeBeingRead = _outer; }

private:
    Node* _outer;
};

} // namespace

std::unique_ptr<Node> Assembly::Build(const Blueprint& blueprint) {
    Assembly assembly;
    std::unique_ptr<Node> tree = assembly.MakeNodes(blueprint);
    for (const auto& [fields, component] : assembly._toRead) {
        const Reading reading(component->Owner());
        Read(*fields, *component);
    }
    return tree;
}

std::unique_ptr<Node> Assembly::MakeNodes(const Blueprint& blueprint) {
    std::unique_ptr<Node> node(new Node(blueprint.name));
    node->_tag = blueprint.tag;
    node->_layer = blueprint.layer;
    node->_activeSelf = blueprint.active;
    node->_position = blueprint.position;
    node->_rotation = blueprint.rotation;
    node->_scale = blueprint.scale;
    for (const Blueprint::Part& part : blueprint.parts) {
        Component& component = node->Attach(part.factory);
        component._enabled = part.enabled;
        // Points into the blueprint, which must therefore outlive the second pass in `Build`.
        _toRead.emplace_back(&part.fields, &component);
    }
    for (const Blueprint& child : blueprint.children) node->Adopt(MakeNodes(child));
    return node;
}

std::unique_ptr<Node> Assembly::Copy(const Node& original) {
    Assembly assembly;
    std::unique_ptr<Node> tree = assembly.CopyNodes(original);
    // By now the relinker knows the copy of every node and component in the tree, whichever order
    // they were made in.
    for (const auto& [from, to] : assembly._toCopy) Fields::Copy(*from, *to, assembly._relinker);
    return tree;
}

std::unique_ptr<Node> Assembly::CopyNodes(const Node& original) {
    // Parts and children are left out, so this makes one bare node; the loops below add the rest
    // and record each pair.
    std::unique_ptr<Node> node = MakeNodes({.name = original._name,
                                            .tag = original._tag,
                                            .layer = original._layer,
                                            .active = original._activeSelf,
                                            .position = original._position,
                                            .rotation = original._rotation,
                                            .scale = original._scale});
    _relinker.copies[&original] = node.get();
    for (const auto& from : original._components) {
        Component& to = node->Attach(from->_factory);
        to._enabled = from->_enabled;
        _relinker.copies[from.get()] = &to;
        _toCopy.emplace_back(from.get(), &to);
    }
    for (const auto& child : original._children) node->Adopt(CopyNodes(*child));
    return node;
}

Node& Node::Clone(const Ref<Node>& parent) const { return Plant(Assembly::Copy(*this), parent); }

Node& Instantiate(std::string_view path, const Ref<Node>& parent) {
    return Assembly::Plant(Assembly::Build(Blueprint::Load(path)), parent);
}

Node& Instantiate(std::string_view path, const Pose& pose, const Ref<Node>& parent) {
    const Node& space = World::Get().ParentOrTop(parent);
    std::unique_ptr<Node> tree = Assembly::Build(Blueprint::Load(path));
    // The pose is given in world space but stored relative to the parent. The conjugate undoes the
    // parent's turn: for 120 degrees under a parent at 90 about the same axis, 30 remain.
    tree->SetPose({space.ToLocal(pose.position), glm::conjugate(space.Rotation()) * pose.rotation});
    return Assembly::Plant(std::move(tree), parent);
}

void CheckTemplate(std::string_view path) { Assembly::Build(Blueprint::Load(path)); }

void Read(const Json& json, TemplatePath& value) {
    value.path = json.AsText();
    // Checks only that the template exists, without building it, so two templates can name each
    // other.
    if (!Resources::Exists(value.path)) json.Fail(fmt::format("there is no template \"{}\"", value.path));
}

Node& NodeBeingRead(const Json& place) {
    // Set only while a `Reading` lives, as in the second pass of `Build`.
    if (!World::Get().nodeBeingRead) place.Fail("a path has no meaning outside a template");
    return *World::Get().nodeBeingRead;
}

Node& ResolvePath(const Json& json) {
    const Node& start = NodeBeingRead(json);
    const Ref<Node> node = start.Find(json.AsText());
    if (!node) json.Fail(fmt::format("there is no \"{}\" from \"{}\"", json.AsText(), start.Name()));
    return *node;
}

} // namespace mt
