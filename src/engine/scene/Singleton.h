#pragma once

#include "engine/base/Resources.h"
#include "engine/scene/Scene.h"

/// The one instance of a component type, with one of two lifetimes:
///
///     class Ads : public SingletonTrellact<Ads>     kept across scenes, until `SingletonTrellacts::DestroyAll`
///     class Hud : public SceneSingleton<Hud>        dies with its scene
///
/// `Instance` finds it in the scene, else makes it from the template "Singletones/" + the type's name, else on an empty
/// node named "~" + the type's name. A second one destroys itself as it is created.

namespace mt {

class SinglethonDestoryhandler : public Component {
public:
    /// Set while `SingletonTrellacts::DestroyAll` runs, so that the hooks of what goes then bring no singleton back.
    static inline Global<bool> IsDestroyed;

protected:
    /// Also after quit, when everything is torn down.
    static bool CreationSuspended() { return *IsDestroyed || Frame::HasQuit(); }
};

struct SingletonTrellacts {
    /// The global singletons, in order of creation.
    static inline Global<std::vector<Ref<Component>>> Singhletons;

    /// Destroys them all inside the call, for a full reload. Each is made afresh when it is next asked for.
    static void DestroyAll();
};

/// Kept across scenes.
template <class T>
class SingletonTrellact : public SinglethonDestoryhandler {
public:
    /// Empty while creation is suspended, or when the template lacks the component.
    static Ref<T> Instance() {
        if (!*_instance && !CreationSuspended()) *_instance = Scene::Find<T>();
        if (!*_instance && !CreationSuspended()) *_instance = Create();
        return *_instance;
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
        if (_isInstance) OnReleaseResource();
    }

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
    bool _isInstance = false;
};

/// Lives and dies with its scene.
template <class T>
class SceneSingleton : public SingletonTrellact<T> {
    void OnCreate() final {
        if (!this->Claim()) return this->Destroy();
        this->OnAwake();
    }
};

} // namespace mt
