/*
 * Runs a chain of coroutines that await each other as one task. `Wait::await_suspend` notes in the
 * task which coroutine paused and when it may go on; the two advance methods test that and resume
 * it, and a finished inner routine hands control to its caller.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/Frame.h"

namespace mt {
namespace {

double NowFor(Wait::Kind kind) { return kind == Wait::Kind::RealTime ? Time::UnscaledNow() : Time::Now(); }

} // namespace

void Wait::await_suspend(Routine::Handle waiter) const {
    RoutineTask& task = *waiter.promise().task;
    task._waiter = waiter;
    task._wait = kind;
    task._waitFrame = Time::FrameCount();
    task._wakeTime = NowFor(kind) + seconds;
}

RoutineTask::RoutineTask(const Tracked* owner, Routine routine)
    : Task(owner), _routine(std::move(routine)), _waiter(_routine._handle) {
    _waiter.promise().task = this;
}

RoutineTask& RoutineTask::Create(const Tracked* owner, Routine routine) {
    return Schedule(new RoutineTask(owner, std::move(routine)));
}

bool RoutineTask::HasOwners() const {
    if (!Task::HasOwners()) return false;
    // Goes outwards from the innermost routine. An empty `owner` alone proves nothing, as free
    // functions have none; `owned` tells that there was one.
    for (Routine::Handle routine = _waiter; routine; routine = routine.promise().caller)
        if (routine.promise().owned && !routine.promise().owner) return false;
    return true;
}

void RoutineTask::Resume() {
    if (!HasOwners()) return Stop();
    _waiter.resume();
    if (!_routine._handle.done()) return;
    Stop();
    Guarded([this] { _routine.await_resume(); });
}

void RoutineTask::Advance() {
    // The frame check makes `Seconds(0)`, awaited in frame 10, last until frame 11.
    if (_wait != Wait::Kind::EndOfFrame && Time::FrameCount() > _waitFrame && NowFor(_wait) >= _wakeTime) Resume();
}

void RoutineTask::AdvanceAtEndOfFrame() {
    if (_wait == Wait::Kind::EndOfFrame) Resume();
}

} // namespace mt
