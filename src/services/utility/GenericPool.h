/*
 * Moves copies of one prefab between two lists, _freePool and _inUsePool. GetObject takes from the
 * back of the free list and makes a new copy only when none is left; ReleaseObject deactivates a
 * copy and puts it back. _cacheDictionary maps each copy's node to its component, so that a copy
 * can also be released by its node. The pool grows on demand and has no upper limit.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/Scene.h"

namespace mt {

/// Hands out copies of a template and takes them back for reuse. A copy that has been destroyed is passed over.
/// Kept for scene code that reuses copies; nothing in the game uses it.
template <class T>
class GenericPool {
public:
    explicit GenericPool(std::string_view prefab, int initCapacity = 0, const Ref<Node>& parent = {})
        : _prefab(prefab), _poolParent(parent ? parent : Ref(Node::Create(PrefabName() + "Pool"))) {
        for (int i = 0; i < initCapacity; ++i) _freePool.emplace_back(MakeCopy(false));
    }

    T& GetObject(bool active = true) {
        while (!_freePool.empty() && !_freePool.back()) _freePool.pop_back();
        // The new copy goes straight to the list in use and enters _freePool only when it is
        // released.
        if (_freePool.empty()) return *_inUsePool.emplace_back(MakeCopy(active));
        T& object = *_inUsePool.emplace_back(_freePool.back());
        _freePool.pop_back();
        // Done once the copy is in _inUsePool, so code that runs on activation already finds it
        // handed out.
        object.Owner().SetActive(active);
        return object;
    }

    /// Releasing twice is harmless.
    void ReleaseObject(Ref<T> object) {
        // The parameter is taken by value for this line: ReleaseAllObjects passes the front
        // element of the very list that is changed here.
        std::erase(_inUsePool, object);
        if (!object) return;
        // A second entry for the same copy would let GetObject hand it to two users at once.
        if (std::ranges::find(_freePool, object) == _freePool.end()) _freePool.push_back(object);
        object->Owner().SetActive(false);
    }
    // A node that this pool did not make gives an empty reference, and the other overload stops at
    // its null check.
    void ReleaseObject(Node& node) { ReleaseObject(GetInstanceByGameObject(node)); }

    void ReleaseAllObjects() {
        while (!_inUsePool.empty()) ReleaseObject(_inUsePool.front());
    }

    /// Forgets a copy without destroying it.
    void Remove(Ref<T> instance) {
        std::erase(_inUsePool, instance);
        std::erase(_freePool, instance);
        std::ranges::reverse(_freePool);
        // Without its entry here, the copy can no longer be found or released by its node.
        std::erase_if(_cacheDictionary, [&](const auto& entry) { return entry.second == instance; });
    }

    Ref<T> GetInstanceByGameObject(Node& node) const {
        const auto* instance = Find(_cacheDictionary, Ref(node));
        return instance ? *instance : Ref<T>();
    }

    /// Whether it is handed out.
    bool IsObjectExistInPool(const Ref<T>& object) const {
        return std::ranges::find(_inUsePool, object) != _inUsePool.end();
    }
    // Throws when no copy is handed out, since one object is then more than there are.
    Ref<T> GetFirstActiveObject() const { return GetRangeActiveObjects(1).front(); }
    std::vector<Ref<T>> GetRangeActiveObjects(int count) const {
        if (count < 0 || count > ActiveObjectsCount()) throw Error("{} cannot give {} objects", ToString(), count);
        return {_inUsePool.begin(), _inUsePool.begin() + count};
    }
    /// In the order they were handed out.
    const std::vector<Ref<T>>& GetAllActiveObjects() const { return _inUsePool; }
    int ActiveObjectsCount() const { return static_cast<int>(_inUsePool.size()); }
    int FreeToUseObjectsCount() const { return static_cast<int>(_freePool.size()); }

    const std::string& GetPrefab() const { return _prefab; }
    std::string ToString() const {
        if (_prefab.empty()) return "Prefab: null";
        return fmt::format("Prefab: {}; inUsePool: {}; freePool: {};", PrefabName(), _inUsePool.size(),
                           _freePool.size());
    }

private:
    // The part after the last slash: "Props/Raft" gives "Raft". With no slash, rfind gives npos,
    // which wraps to 0 when 1 is added, so the whole name is kept.
    std::string PrefabName() const { return _prefab.substr(_prefab.rfind('/') + 1); }

    T& MakeCopy(bool active) {
        Node& node = Instantiate(_prefab);
        node.SetParent(_poolParent.Get(), Keep::WorldPose);
        node.SetActive(active);
        T& component = node.GetOrAdd<T>();
        _cacheDictionary.emplace(node, component);
        return component;
    }

    // Must be declared before _poolParent, whose initializer calls PrefabName(), because members
    // are initialized in the order of declaration.
    std::string _prefab;
    Ref<Node> _poolParent;
    std::vector<Ref<T>> _freePool;
    std::vector<Ref<T>> _inUsePool;
    std::unordered_map<Ref<Node>, Ref<T>> _cacheDictionary;
};

} // namespace mt
