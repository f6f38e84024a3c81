#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/Fields.h"
#include "engine/base/Signal.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Routine.h"

namespace mt {

class Collider;
class Component;
class Node;
class Operations;

using ComponentFactory = Component* (*)();

/// A piece of behaviour on a node. Include "engine/scene/Scene.h" to write one.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The fields that templates set and clones copy.
    virtual void Declare(Fields&) {}
    /// The operations that content may call by name: from bound events and animation clips.
    virtual void Expose(Operations&) {}

    Node& Owner() const { return *_owner; }

    /// The component's own switch.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an active node: between the enable and disable hooks.
    bool IsLive() const { return _live; }
    /// Raised with true after the enable hook and with false after the disable hook: for helpers that a component
    /// holds and that follow its life.
    Signal<bool> Switched;

    /// Disables this component now, and frees it at the end of the frame, after its destroy hook. The node stays.
    void Destroy();
    /// Also runs the destroy hook inside the call.
    void DestroyNow();

    /// Runs the routine up to its first wait. It ends when the node is deactivated or the component destroyed.
    Ref<Task> Start(Routine routine);
    void StopRoutines();

    // Timed calls and tweens go on while the node is inactive.

    Ref<Task> After(float delay, std::function<void()> action) { return CallLater(this, delay, std::move(action)); }
    Ref<Task> Every(float period, std::function<void()> action, float firstDelay = 0) {
        return CallRepeatedly(this, firstDelay, period, std::move(action));
    }

    /// `Animate(0.0f, 1.0f, 0.3f, [this](float alpha) { _group->SetAlpha(alpha); }).With(Ease::Out)`
    template <class T, class Apply>
    Tween& Animate(T from, std::type_identity_t<T> to, float duration, Apply apply) {
        return Tween::Run(this, duration, [=](float t) mutable { apply(t == 1 ? to : LerpUnclamped(from, to, t)); });
    }

    /// For the collision world: runs a contact hook.
    enum class Contact { Began, Lasts, Ended };
    void Report(Contact contact, Collider& other);

protected:
    /// Once, when the node is first active, even if the component is off. Fields are set, and the whole template
    /// exists.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, after the call that first enabled the component and before any further frame step.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only if the create hook ran. Handles into the destroyed tree test as absent, but can still be used.
    virtual void OnDestroy() {}
    virtual void OnTouched(Collider&) {}
    virtual void OnTouching(Collider&) {}
    virtual void OnSeparated(Collider&) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    /// Types with a lower order start and step earlier.
    virtual int StepOrder() const { return 0; }

    // For components that cache something about the tree. These come in the middle of a change, also while the
    // component is off: take note, and touch nothing.

    virtual void OnChildrenChanged() {}
    /// This node or an ancestor has a new parent.
    virtual void OnReparented() {}
    /// This node, and not its children, is on another layer.
    virtual void OnLayerChanged() {}

private:
    friend class Assembly;
    friend class Node;
    friend class World;

    // Private, because running one of these defaults is how the engine learns that it need not call again.

    virtual void OnFrame() { _hasFrameStep = false; }
    virtual void OnLateFrame() { _hasLateStep = false; }
    /// The node's world pose has changed since it was last read. Take note, and touch nothing.
    virtual void OnMoved() { _followsMoves = false; }

    void CreateIfDue();
    void SwitchIfDue();
    void Bury();
    void RunDestroyHook();

    Node* _owner = nullptr;
    ComponentFactory _factory = nullptr;
    std::vector<Ref<Task>> _routines;
    bool _enabled = true;
    bool _created = false;
    bool _creating = false;
    bool _live = false;
    bool _started = false;
    bool _destroyed = false;
    bool _released = false;
    bool _hasFrameStep = true;
    bool _hasLateStep = true;
    bool _followsMoves = true;
};

} // namespace mt
