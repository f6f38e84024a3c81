#pragma once

#include "engine/base/Resources.h"
#include "engine/scene/Scene.h"

namespace mt {

class SinglethonDestoryhandler : public Component {
public:
    /// Set once a singleton has been destroyed, so that objects which go after it do not bring singletons back.
    static inline Global<bool> IsDestroyed;
};

struct SingletonTrellacts {
    /// The global singletons, in order of creation.
    static inline Global<std::vector<Ref<Component>>> Singhletons;

    /// Destroys them all inside the call, for a full reload. Each is made afresh when it is next asked for.
    static void DestroyAll();
};

/// A component that exists once and is kept across scenes: `class Ads : public SingletonTrellact<Ads>`.
template <class T>
class SingletonTrellact : public SinglethonDestoryhandler {
public:
    /// Found in the scene, else made from the template "Singletones/" + the type's name, else made on an empty node.
    /// Empty while singletons are being destroyed.
    static Ref<T> Instance() {
        if (!*_instance && !*IsDestroyed) *_instance = Scene::Find<T>();
        if (!*_instance && !*IsDestroyed) *_instance = Create();
        return _instance->Get();
    }

    static bool HasInstance() { return static_cast<bool>(*_instance); }

protected:
    /// The create and destroy hooks. Neither runs for a duplicate.
    virtual void OnAwake() {}
    virtual void OnReleaseResource() {}

    /// Tells whether this is the instance, rather than a duplicate.
    bool Claim() {
        _isInstance = !*_instance || *_instance == static_cast<T*>(this);
        if (_isInstance) *_instance = static_cast<T*>(this);
        return _isInstance;
    }

    void OnCreate() override {
        if (!Claim()) return Owner().Destroy();
        SingletonTrellacts::Singhletons->emplace_back(this);
        Owner().KeepAcrossScenes();
        OnAwake();
    }

    void OnDestroy() override {
        if (!_isInstance) return;
        *IsDestroyed = true;
        OnReleaseResource();
    }

    bool _isInstance = false;

private:
    static Ref<T> Create() {
        const std::string path = "Singletones/" + TypeName<T>();
        const std::string name = "~" + TypeName<T>();
        if (!Resources::Exists(path)) return Node::Create(name).Add<T>();
        Node& node = Instantiate(path);
        node.SetName(name);
        return node.Get<T>();
    }

    static inline Global<Ref<T>> _instance;
};

/// A singleton that lives and dies with its scene.
template <class T>
class SceneSingleton : public SingletonTrellact<T> {
    void OnCreate() final {
        if (!this->Claim()) return this->Destroy();
        this->OnAwake();
    }

    void OnDestroy() final {
        SingletonTrellact<T>::OnDestroy();
        if (this->_isInstance) *SinglethonDestoryhandler::IsDestroyed = false;
    }
};

} // namespace mt
