#pragma once

#include <functional>

#include "engine/base/Ease.h"
#include "engine/base/Ref.h"

namespace mt {

/// Work that goes on over frames: a routine, a tween or a timed call. It ends with its owner, and a handle to it tests
/// true while it runs.
class Task : public Tracked {
public:
    void Stop() { Retire(); }

protected:
    explicit Task(Ref<const Tracked> owner) : _owner(std::move(owner)) {}

    /// Hands a new task to the frame loop.
    template <class T>
    static T& Schedule(T* task) {
        Adopt(task);
        return *task;
    }

    /// Whether all that the task works for still exists.
    virtual bool HasOwners() const { return static_cast<bool>(_owner); }

private:
    friend class World;

    static void Adopt(Task* task);
    virtual void Advance() = 0;
    virtual void AdvanceAtEndOfFrame() {}

    Ref<const Tracked> _owner;
};

/// Stops the task if it is running.
inline void Cancel(const Ref<Task>& task) {
    if (task) task->Stop();
}

/// Calls `action` once, after `delay` seconds of game time.
Ref<Task> CallLater(const Tracked* owner, float delay, std::function<void()> action);
/// Calls `action` after `delay` and from then on every `period` seconds, at most once a frame.
Ref<Task> CallRepeatedly(const Tracked* owner, float delay, float period, std::function<void()> action);

/// Feeds an eased 0..1 to a function over time, from the next tween step on. Components use `Animate`.
class Tween : public Task {
public:
    static constexpr int Forever = -1;

    static Tween& Run(const Tracked* owner, float duration, std::function<void(float)> apply);

    Tween& With(Ease ease);
    Tween& Delayed(float seconds);
    /// Runs this many times in all.
    Tween& Looped(int passes);
    /// Like `Looped`, with every second pass run backwards.
    Tween& Yoyo(int passes);
    /// Called on completion, but not when the tween is stopped.
    Tween& Then(std::function<void()> action);

    /// Jumps to the end and runs the completion action.
    void Complete();
    float Duration() const { return _duration; }

private:
    Tween(const Tracked* owner, float duration, std::function<void(float)> apply);
    void Advance() override;

    std::function<void(float)> _apply;
    std::function<void()> _then;
    float _duration;
    double _elapsed = 0;
    Ease _ease = Ease::Linear;
    int _passes = 1;
    bool _yoyo = false;
};

} // namespace mt
