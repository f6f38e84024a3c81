#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/base/Names.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace mt {

/// Whether a search looks into inactive nodes.
enum class Inactive { Skip, Include };
/// What stays as it is when a node changes parent.
enum class Keep { LocalPose, WorldPose };

/// An object in the scene: a name, a pose, components and children. Nodes belong to the scene; hold one by `Ref`.
class Node final : public Tracked {
public:
    /// An empty node, at the top of the scene unless a parent is given.
    static Node& Create(std::string name, const Ref<Node>& parent = {});
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// A copy of this subtree with its declared fields; handles that point inside it point into the copy.
    Node& Clone(const Ref<Node>& parent = {}) const;

    /// Disables the subtree now, and frees it at the end of the frame, after the destroy hooks.
    void Destroy();
    /// Also runs the destroy hooks inside the call.
    void DestroyNow();
    void DestroyAfter(float seconds);
    void DestroyChildren();
    /// Spares the whole tree that this node is in when the scene changes.
    void KeepAcrossScenes();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the top of the scene down: "Canvas/Panel/Yes".
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    bool HasTag(std::string_view tag) const { return _tag == tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    Layer GetLayer() const { return _layer; }
    void SetLayer(Layer layer);

    /// Whether this node and all its ancestors are switched on.
    bool IsActive() const { return _active; }
    bool IsActiveSelf() const { return _activeSelf; }
    void SetActive(bool active);

    Ref<Node> Parent() const;
    Node& Root();
    /// An empty parent means the top of the scene. Throws when the parent is this node or lies below it.
    void SetParent(const Ref<Node>& parent, Keep keep = Keep::LocalPose);
    /// True for the node itself too.
    bool IsInside(const Node& ancestor) const;
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Node& Child(int index) const;
    /// A copy of the list, so that the children may be moved or destroyed while it is walked.
    std::vector<Ref<Node>> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Follows child names from here: "Panel/Yes", "../Icon", ".".
    Ref<Node> Find(std::string_view path) const;
    /// The first node of this name in the subtree, active or not.
    Ref<Node> FindDescendant(std::string_view name) const;

    /// Grows with every change to the shape of the subtree: a node that comes, goes or moves among its siblings, and a
    /// component that is added or destroyed. Switching nodes on and off leaves it as it is.
    uint64_t TreeVersion() const { return _treeVersion; }

    /// Visits this node and those below it, depth first, until `visit` returns true. It must leave the tree as it is.
    template <class Visit>
    bool Walk(Inactive inactive, Visit&& visit) const {
        if (!IsAlive() || (inactive == Inactive::Skip && !_active)) return false;
        if (visit(const_cast<Node&>(*this))) return true;
        for (const auto& child : _children)
            if (child->Walk(inactive, visit)) return true;
        return false;
    }

    Vec3 LocalPosition() const { return _position; }
    Quat LocalRotation() const { return _rotation; }
    Vec3 LocalAngles() const { return EulerAngles(_rotation); }
    Vec3 LocalScale() const { return _scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalAngles(Vec3 angles) { SetLocalRotation(Euler(angles)); }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const;
    Vec3 Angles() const { return EulerAngles(Rotation()); }
    /// The length of each local axis in the world.
    Vec3 WorldScale() const;
    Pose GetPose() const { return {Position(), Rotation()}; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetAngles(Vec3 angles) { SetRotation(Euler(angles)); }
    void SetPose(const Pose& pose);
    void Move(Vec3 offset) { SetPosition(Position() + offset); }
    /// Turns about the node's own axes.
    void Rotate(Vec3 angles) { SetLocalRotation(_rotation * Euler(angles)); }
    void LookAt(Vec3 point, Vec3 up = Axis::Up);

    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    const Mat4& WorldMatrix() const {
        if (_moved) UpdateWorldPose();
        return _worldMatrix;
    }
    Vec3 ToWorld(Vec3 localPoint) const { return TransformPoint(WorldMatrix(), localPoint); }
    Vec3 ToLocal(Vec3 worldPoint) const;

    /// Adds a component. `setUp` may give it its values before its create hook runs.
    template <class T, class SetUp>
    T& Add(SetUp setUp) {
        T& component = static_cast<T&>(Attach([]() -> Component* { return new T; }));
        setUp(component);
        CatchUp({Ref<Component>(&component)});
        return component;
    }
    template <class T>
    T& Add() {
        return Add<T>([](T&) {});
    }

    // In all searches `T` is a component type, a base class or an interface.

    template <class T>
    Ref<T> Get() const {
        return First<T>();
    }
    /// Throws when there is none.
    template <class T>
    T& Require() const {
        if (T* found = First<T>()) return *found;
        throw Error("{} has no {}", Path(), TypeName<T>());
    }
    template <class T>
    T& GetOrAdd() {
        T* found = First<T>();
        return found ? *found : Add<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> found;
        Collect(found);
        return found;
    }
    /// On this node or the nearest ancestor that has one.
    template <class T>
    Ref<T> GetInParents() const {
        for (const Node* node = this; node; node = node->_parent)
            if (T* found = node->First<T>()) return found;
        return {};
    }
    /// On this node or below it.
    template <class T>
    Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
        T* found = nullptr;
        Walk(inactive, [&](const Node& node) { return (found = node.First<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        Walk(inactive, [&](const Node& node) {
            node.Collect(found);
            return false;
        });
        return found;
    }

    /// Runs the named operation (see `Component::Expose`) on each of this node's components that has it, and tells
    /// whether any had.
    bool Send(std::string_view operation, const Json& argument = {});

private:
    friend class Assembly;
    friend class Component;
    friend class World;

    explicit Node(std::string name);

    template <class T>
    T* First() const {
        for (const auto& component : _components)
            if (T* match = dynamic_cast<T*>(component.get()); match && component->IsAlive()) return match;
        return nullptr;
    }

    template <class T>
    void Collect(std::vector<Ref<T>>& found) const {
        for (const auto& component : _components)
            if (T* match = dynamic_cast<T*>(component.get()); match && component->IsAlive()) found.emplace_back(match);
    }

    Component& Attach(ComponentFactory factory);
    /// Runs the create hooks that are due, and then the enable and disable hooks.
    static void CatchUp(const std::vector<Ref<Component>>& components);
    /// Puts a detached tree into the scene and runs its hooks.
    static Node& Plant(std::unique_ptr<Node> tree, const Ref<Node>& parent);
    void Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Detach();
    void RefreshActivity();
    void SpreadActivity(std::vector<Ref<Component>>& affected);
    void Notify(void (Component::*hook)());
    void MarkMoved();
    void UpdateWorldPose() const;
    /// Counts a change in the subtrees of this node and of each above it.
    void MarkTreeChanged();

    std::string _name;
    std::string _tag;
    Layer _layer;
    bool _activeSelf = true;
    bool _active = false;
    bool _destroyed = false;
    bool _kept = false;
    mutable bool _moved = true;
    uint64_t _treeVersion = 0;

    Vec3 _position;
    Quat _rotation;
    Vec3 _scale{1};
    mutable Quat _worldRotation;
    mutable Mat4 _worldMatrix;

    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

/// Where the paths in a component's fields start, while a template is being read.
Node& NodeBeingRead(const Json& place);
/// The node at the path that `json` holds.
Node& ResolvePath(const Json& json);

/// In content a handle is a path from the component's own node; it finds the node, or its first component of the type.
template <class T>
void Read(const Json& json, Ref<T>& ref) {
    if (json.IsNull()) {
        ref = {};
    } else if constexpr (std::is_same_v<T, Node>) {
        ref = ResolvePath(json);
    } else if (ref = ResolvePath(json).template Get<T>(); !ref) {
        json.Fail(fmt::format("\"{}\" has no {}", json.AsText(), TypeName<T>()));
    }
}

struct Relinker {
    std::unordered_map<const Tracked*, Tracked*> copies;
};

template <class T>
void Relink(Ref<T>& ref, const Relinker& relinker) {
    const auto copy = relinker.copies.find(dynamic_cast<const Tracked*>(ref.Get()));
    if (copy != relinker.copies.end()) ref = dynamic_cast<T*>(copy->second);
}

} // namespace mt
