#pragma once

#include "engine/base/Resources.h"
#include "engine/scene/Scene.h"

/// The one instance of a component type, with one of two lifetimes:
///
///     class Ads : public SingletonTrellact<Ads>     kept across scenes, until `SingletonTrellacts::DestroyAll`
///     class Hud : public SceneSingleton<Hud>        dies with its scene
///
/// The second parameter, `Component` unless given, is the class that the type derives from, such as a kind of window.
///
/// `Instance` finds it in the scene, else makes it from the template "Singletones/" + the type's name, else on an empty
/// node named "~" + the type's name. A type that is made from its template says so, and then its `Instance` throws when
/// the template is missing, as after a rename of the type:
///
///     static constexpr bool MadeFromTemplate = true;
///
/// A second one destroys itself as it is created.

namespace mt {

template <class T>
concept MadeFromItsTemplate = T::MadeFromTemplate;

class SinglethonDestoryhandler {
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
template <class T, class Base = Component>
class SingletonTrellact : public Base, public SinglethonDestoryhandler {
public:
    /// Empty while creation is suspended, or when the template lacks the component.
    static Ref<T> Instance() {
        if (!*_instance && !CreationSuspended()) *_instance = Scene::Find<T>();
        if (!*_instance && !CreationSuspended()) *_instance = Create();
        return *_instance;
    }

    static bool HasInstance() { return static_cast<bool>(*_instance); }
    /// Never makes one.
    static Ref<T> Current() { return *_instance; }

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
        if (!Claim()) return this->Owner().Destroy();
        Base::OnCreate();
        // One that is destroyed and made again, as a dialog is, leaves no trace; but not while they are all going.
        if (!*IsDestroyed)
            std::erase_if(*SingletonTrellacts::Singhletons, [](const Ref<Component>& each) { return !each; });
        SingletonTrellacts::Singhletons->emplace_back(this);
        this->Owner().KeepAcrossScenes();
        OnAwake();
    }

    void OnDestroy() override {
        Base::OnDestroy();
        if (_isInstance) OnReleaseResource();
    }

private:
    static Ref<T> Create() {
        const std::string path = "Singletones/" + TypeName<T>();
        const std::string name = "~" + TypeName<T>();
        if (!Resources::Exists(path)) {
            if constexpr (MadeFromItsTemplate<T>)
                throw Error("the singleton {} has no template {}", TypeName<T>(), path);
            return Node::Create(name).Add<T>();
        }
        Node& node = Instantiate(path);
        node.SetName(name);
        return node.Get<T>();
    }

    static inline Global<Ref<T>> _instance;
    bool _isInstance = false;
};

/// Lives and dies with its scene.
template <class T, class Base = Component>
class SceneSingleton : public SingletonTrellact<T, Base> {
    void OnCreate() final {
        if (!this->Claim()) return this->Destroy();
        Base::OnCreate();
        this->OnAwake();
    }
};

} // namespace mt
