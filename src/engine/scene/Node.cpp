/*
 * Keeps the scene's tree, in which each parent owns its children and a hidden node from `World`
 * stands above the top ones. Changes of parent go through `Detach` and `Adopt`, which raise the
 * tree versions and notify the parents; `RefreshActivity` then spreads the active flags and runs
 * the hooks that are due. World poses are computed lazily: a setter marks the subtree as moved,
 * and the next read recomputes what it needs up the chain of ancestors. `Destroy` marks a subtree
 * dead at once but leaves its memory to `World::deadNodes`, so pointers into it outlast the call.
 */
#include "engine/scene/Node.h"

#include "engine/base/Text.h"
#include "engine/scene/Event.h"
#include "engine/scene/World.h"

namespace mt {

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    // While the rest of the node is whole, for destructors that look at their owner.
    _children.clear();
    _components.clear();
}

Node& Node::Create(std::string name, const Ref<Node>& parent) {
    return Plant(std::unique_ptr<Node>(new Node(std::move(name))), parent);
}

Node& Node::Plant(std::unique_ptr<Node> tree, const Ref<Node>& parent) {
    // Taken before the move, after which `tree` is empty.
    Node& node = *tree;
    World::Get().ParentOrTop(parent).Adopt(std::move(tree));
    node.RefreshActivity();
    return node;
}

void Node::Destroy() {
    if (_destroyed) return;
    std::vector<Node*> nodes;
    // The whole subtree is marked before any hook runs. A hook that destroys or reparents a part
    // of it again then returns early, and `RefreshActivity` sees the subtree as inactive.
    Walk(Inactive::Include, [&](Node& node) {
        node._destroyed = true;
        for (const auto& component : node._components) component->_destroyed = true;
        nodes.push_back(&node);
        return false;
    });
    // The disable hooks run while the tree can still be searched.
    RefreshActivity();

    for (Node* node : nodes) {
        node->Retire();
        for (const auto& component : node->_components) component->Bury();
    }
    // The parent pointer stays, so that the pose and the path can be read until the free.
    World::Get().deadNodes.push_back(Detach());
}

void Node::DestroyNow() {
    Destroy();
    std::vector<Component*> components;
    // `Walk` passes over nodes that are no longer alive, so this uses its own stack. Children are
    // pushed last to first: for a root with children A and B, the order is the root, A, all below
    // A, then B. The hooks wait until the list is complete.
    for (std::vector<const Node*> open{this}; !open.empty();) {
        const Node* node = open.back();
        open.pop_back();
        for (const auto& component : node->_components) components.push_back(component.get());
        // NOLINTNEXTLINE(modernize-loop-convert): clang cannot read the library's reverse view.
        for (auto child = node->_children.rbegin(); child != node->_children.rend(); ++child)
            open.push_back(child->get());
    }
    for (Component* component : components) component->RunDestroyHook();
}

void Node::DestroyAfter(float seconds) {
    CallLater(this, seconds, [this] { Destroy(); });
}

void Node::DestroyChildren() {
    for (const Ref<Node>& child : Children()) child->Destroy();
}

void Node::KeepAcrossScenes() { Root()._kept = true; }

// A node whose parent has no parent starts the path, which keeps the hidden top out of it. In a
// tree that is not planted yet, the root's name is left out of its descendants' paths in the same
// way.
std::string Node::Path() const { return _parent && _parent->_parent ? _parent->Path() + "/" + _name : _name; }

void Node::SetActive(bool active) {
    _activeSelf = active;
    RefreshActivity();
}

void Node::RefreshActivity() {
    // Reached when a node is planted or moved under a destroyed parent, for example by a disable
    // hook inside `Destroy`. That call has already made its list of nodes, so the newcomer must
    // destroy itself.
    if (_parent && _parent->_destroyed && !_destroyed) return Destroy();

    // All the flags change before any hook runs, and each component then catches up with whatever holds by its turn.
    std::vector<Ref<Component>> affected;
    const bool wasActive = _active;
    SpreadActivity(affected);
    // Switching `_activeSelf` beneath an inactive ancestor leaves `_active` false, and the parent
    // is not told.
    if (_active != wasActive) _parent->Notify(&Component::OnChildrenChanged);
    CatchUp(affected);
}

// Two passes, so that an enable hook finds the other components of the batch already created.
void Node::CatchUp(const std::vector<Ref<Component>>& components) {
    for (const Ref<Component>& component : components) component->CreateIfDue();
    for (const Ref<Component>& component : components) component->SwitchIfDue();
}

void Node::SpreadActivity(std::vector<Ref<Component>>& affected) {
    const bool active = _activeSelf && !_destroyed && _parent && _parent->_active;
    // The state depends on the node's own flags and its parent's state alone, so where it is
    // unchanged nothing below can change either. Switching on a panel thus passes over a child
    // that is itself switched off, with all beneath it.
    if (active == _active) return;
    _active = active;
    for (const auto& component : _components) {
        if (!active) component->StopRoutines();
        affected.emplace_back(component.get());
    }
    for (const auto& child : _children) child->SpreadActivity(affected);
}

Ref<Node> Node::Parent() const { return _parent && !World::Get().IsTop(*_parent) ? _parent : nullptr; }

Node& Node::Root() { return _parent && !World::Get().IsTop(*_parent) ? _parent->Root() : *this; }

void Node::SetParent(const Ref<Node>& parent, Keep keep) {
    Node& target = World::Get().ParentOrTop(parent);
    if (_destroyed || &target == _parent) return;
    // Without this check the node would come to own itself through its descendants.
    if (target.IsInside(*this)) throw Error("{} cannot become a child of {}", Path(), target.Path());

    // Read before the move, since both are derived from the current parent.
    const Pose pose = GetPose();
    const Vec3 scale = WorldScale();
    // A node that leaves a kept tree for the top of the scene goes on being kept.
    _kept = Root()._kept && World::Get().IsTop(target);
    target.Adopt(Detach());
    if (keep == Keep::WorldPose) {
        SetPose(pose);
        const Vec3 inherited = target.WorldScale();
        // A world scale of 6 under a parent of scale 2 becomes a local scale of 3. If the parent
        // is flat along an axis, the division has no usable result, and the local scale stays as
        // it was.
        if (inherited.x * inherited.y * inherited.z != 0) SetLocalScale(scale / inherited);
    }
    Walk(Inactive::Include, [](Node& node) {
        node.Notify(&Component::OnReparented);
        return false;
    });
    // The new parent may be inactive or destroyed, which switches this subtree off or destroys it.
    RefreshActivity();
}

void Node::Adopt(std::unique_ptr<Node> child) {
    child->_parent = this;
    // The cached world pose was computed under the former parent.
    child->MarkMoved();
    _children.push_back(std::move(child));
    MarkTreeChanged();
    Notify(&Component::OnChildrenChanged);
}

// Needs a parent that still lists this node. The caller receives ownership, while `_parent` keeps
// its old value until `Adopt` overwrites it.
std::unique_ptr<Node> Node::Detach() {
    const auto place = _parent->_children.begin() + SiblingIndex();
    std::unique_ptr<Node> self = std::move(*place);
    _parent->_children.erase(place);
    _parent->MarkTreeChanged();
    _parent->Notify(&Component::OnChildrenChanged);
    return self;
}

void Node::SetLayer(Layer layer) {
    if (std::exchange(_layer, layer) != layer) Notify(&Component::OnLayerChanged);
}

void Node::Notify(void (Component::*hook)()) {
    for (const auto& component : _components) Guarded([&] { (*component.*hook)(); });
}

bool Node::IsInside(const Node& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

Node& Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw Error("{} has no child {}", Path(), index);
    return *_children[index];
}

std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> children;
    children.reserve(_children.size());
    for (const auto& child : _children) children.emplace_back(child.get());
    return children;
}

// A destroyed node is no longer in its parent's list, so the search runs to the end and gives the
// number of remaining children.
int Node::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (_destroyed || !_parent) return;
    const auto from = _parent->_children.begin() + SiblingIndex();
    // Out-of-range values are clamped, which lets `SetAsLastSibling` pass the largest int.
    const auto to = _parent->_children.begin() + std::clamp(index, 0, _parent->ChildCount() - 1);
    if (from == to) return;
    // In A B C D, moving A to 2 rotates the first three and gives B C A D; moving D to 1 rotates
    // the last three and gives A D B C.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    _parent->MarkTreeChanged();
    _parent->Notify(&Component::OnChildrenChanged);
}

void Node::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Ref<Node> Node::Find(std::string_view path) const {
    const Node* node = this;
    for (const std::string_view step : Split(path, '/')) {
        if (step == "..") {
            node = node->_parent;
        } else if (step != ".") {
            // Only the first child of a name is followed, active or not; there is no return to a
            // namesake if a later step fails.
            const auto child = std::ranges::find_if(node->_children, [&](auto& each) { return each->_name == step; });
            node = child == node->_children.end() ? nullptr : child->get();
        }
        if (!node) return {};
    }
    // A path may pass through the hidden top, so "../Other" leads from one top node to another,
    // but it may not end there.
    return World::Get().IsTop(*node) ? nullptr : const_cast<Node*>(node);
}

Ref<Node> Node::FindDescendant(std::string_view name) const {
    Ref<Node> found;
    Walk(Inactive::Include, [&](Node& node) {
        if (node._name == name) found = node;
        return static_cast<bool>(found);
    });
    return found;
}

void Node::SetLocalPosition(Vec3 position) {
    if (std::exchange(_position, position) != position) MarkMoved();
}

void Node::SetLocalRotation(Quat rotation) {
    if (rotation == _rotation) return;
    // Repeated products, as in `Rotate`, drift away from unit length, and `SetRotation` uses the
    // conjugate as the inverse, which holds for unit quaternions only.
    _rotation = glm::normalize(rotation);
    MarkMoved();
}

void Node::SetLocalScale(Vec3 scale) {
    if (std::exchange(_scale, scale) != scale) MarkMoved();
}

Quat Node::Rotation() const {
    if (_moved) UpdateWorldPose();
    return _worldRotation;
}

Vec3 Node::WorldScale() const {
    const Mat4& matrix = WorldMatrix();
    return {glm::length(Vec3(matrix[0])), glm::length(Vec3(matrix[1])), glm::length(Vec3(matrix[2]))};
}

void Node::SetPosition(Vec3 position) { SetLocalPosition(_parent ? _parent->ToLocal(position) : position); }

void Node::SetRotation(Quat rotation) {
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

void Node::SetPose(const Pose& pose) {
    SetPosition(pose.position);
    SetRotation(pose.rotation);
}

void Node::LookAt(Vec3 point, Vec3 up) {
    if (const Vec3 direction = Normalized(point - Position()); direction != Vec3(0))
        SetRotation(LookRotation(direction, up));
}

Vec3 Node::ToLocal(Vec3 worldPoint) const {
    const glm::mat3 axes(WorldMatrix());
    // For a node at x = 10 with scale 2 and no rotation, world x = 14 gives local x = 2. A matrix
    // flattened by a zero scale has no inverse, so the result is then the origin.
    return glm::determinant(axes) == 0 ? Vec3(0) : glm::inverse(axes) * (worldPoint - Position());
}

// A moved node's descendants are always marked too, so marking can stop at one that is.
void Node::MarkMoved() {
    if (std::exchange(_moved, true)) return;
    for (const auto& child : _children) child->MarkMoved();
    // While the node stays marked, further moves end at the check above, so `OnMoved` is not
    // repeated until something has read the pose.
    for (const auto& component : _components)
        if (component->_followsMoves) Guarded([&] { component->OnMoved(); });
}

void Node::MarkTreeChanged() {
    for (Node* node = this; node; node = node->_parent) ++node->_treeVersion;
}

void Node::UpdateWorldPose() const {
    _worldMatrix = Compose(_position, _rotation, _scale);
    _worldRotation = _rotation;
    if (_parent) {
        // This call also brings the parent's `_worldRotation` up to date, so the next line can
        // read the field directly.
        _worldMatrix = _parent->WorldMatrix() * _worldMatrix;
        _worldRotation = _parent->_worldRotation * _rotation;
    }
    _moved = false;
}

Component& Node::Attach(ComponentFactory factory) {
    Component& component = *_components.emplace_back(factory());
    component._owner = this;
    component._factory = factory;
    // A destroyed node still takes a component, which is then dead from the start, so `Add` has an
    // object to return.
    component._destroyed = _destroyed;
    if (_destroyed) component.Bury();
    MarkTreeChanged();
    return component;
}

bool Node::Send(std::string_view operation, const Json& argument) {
    bool received = false;
    // `GetAll` makes a copy, so an operation may add or destroy components; the check skips those
    // that an earlier one destroyed.
    for (const Ref<Component>& component : GetAll<Component>())
        if (component && Operations::Call(*component, operation, {argument})) received = true;
    return received;
}

} // namespace mt
