/*
 * Runs a component's life: creation, switching on and off, routines and destruction. The flags are
 * changed before the hooks run, so a hook may call back into the component without being run
 * twice. Destroyed components move to lists in the World, which keep them usable until their
 * destroy hooks have run.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace mt {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    SwitchIfDue();
}

void Component::Destroy() {
    if (std::exchange(_destroyed, true)) return;
    SwitchIfDue();
    Bury();

    auto& siblings = _owner->_components;
    // Searched for only now, because the disable hook may have changed the list.
    const auto self = std::ranges::find(siblings, this, &std::unique_ptr<Component>::get);
    World::Get().deadComponents.push_back(std::move(*self));
    siblings.erase(self);
}

// The hook is also queued by then; `_released` keeps it from running a second time.
void Component::DestroyNow() {
    Destroy();
    RunDestroyHook();
}

Ref<Task> Component::Start(Routine routine) {
    if (_destroyed) return {};
    if (!_owner->IsActive()) {
        Log::Error("{} cannot start a routine: {} is inactive", SimpleName(typeid(*this)), _owner->Path());
        return {};
    }
    RoutineTask& task = RoutineTask::Create(this, std::move(routine));
    std::erase_if(_routines, [](const Ref<Task>& known) { return !known; });
    // Listed before its first step, so that a `StopRoutines` inside that step reaches it too.
    _routines.emplace_back(task);
    task.Resume();
    return task;
}

void Component::StopRoutines() {
    for (const Ref<Task>& routine : _routines) Cancel(routine);
    _routines.clear();
}

void Component::Report(Contact contact, Collider& other) {
    if (!_created || _destroyed) return;
    Guarded([&] {
        switch (contact) {
            case Contact::Began: return OnTouched(other);
            case Contact::Lasts: return OnTouching(other);
            case Contact::Ended: return OnSeparated(other);
        }
    });
}

void Component::CreateIfDue() {
    if (_created || _destroyed || !_owner->IsActive()) return;
    _created = true;
    // Holds back `SwitchIfDue`, so switching the component inside its create hook runs no enable
    // or disable hook yet.
    _creating = true;
    Guarded([this] { OnCreate(); });
    _creating = false;
}

void Component::SwitchIfDue() {
    const bool due = _created && !_creating && _enabled && !_destroyed && _owner->IsActive();
    if (due == _live) return;
    _live = due;
    if (_live && !_started) World::Get().pendingStarts.emplace_back(this);
    // If `OnEnable` calls `SetEnabled(false)`, the nested call runs `OnDisable` and raises false;
    // back here `_live` is false, so true is not raised.
    Guarded([this] { _live ? OnEnable() : OnDisable(); });
    // Unless the hook has switched it back already, and told of that.
    if (_live == due) Switched.RaiseGuarded(due);
}

void Component::Bury() {
    if (!IsAlive()) return;
    StopRoutines();
    Retire();
    _owner->MarkTreeChanged();
    if (_created) World::Get().pendingDestroyHooks.push_back(this);
}

void Component::RunDestroyHook() {
    SwitchIfDue();
    if (_created && !std::exchange(_released, true)) Guarded([this] { OnDestroy(); });
}

} // namespace mt
