#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/scene/Task.h"

namespace mt {

class RoutineTask;

/// The result of a function that waits with `co_await`: for one of the waits below, or for another routine, which then
/// runs as part of it. Nothing runs until it is given to `Component::Start` or awaited.
///
/// A routine is a member function that takes its arguments by value. Never a capturing lambda: the captures would be
/// gone after the first wait. A member routine of a node or component ends when that object is destroyed, also while
/// another component's routine awaits it: the whole started routine ends then, since it cannot go on without it.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct ReturnToCaller : std::suspend_always {
        std::coroutine_handle<> await_suspend(Handle finished) noexcept {
            const Handle caller = finished.promise().caller;
            return caller ? std::coroutine_handle<>(caller) : std::noop_coroutine();
        }
    };

    struct promise_type {
        promise_type() = default;
        /// The object of a member routine, which the routine's frame refers to. (Some compilers deduce `Self` as a
        /// reference.)
        template <class Self, class... Args>
        requires std::derived_from<std::remove_cvref_t<Self>, Tracked>
        explicit promise_type(Self& self, Args&... /*unused*/) : owner(&self), owned(true) {}

        RoutineTask* task = nullptr;
        /// Empty for the outermost routine of a task.
        Handle caller;
        std::exception_ptr failure;
        Ref<const Tracked> owner;
        bool owned = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    bool await_ready() const { return false; }
    Handle await_suspend(Handle caller) {
        _handle.promise().task = caller.promise().task;
        _handle.promise().caller = caller;
        return _handle;
    }
    void await_resume() const {
        if (_handle.promise().failure) std::rethrow_exception(_handle.promise().failure);
    }

private:
    friend class RoutineTask;

    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

struct [[nodiscard]] Wait : std::suspend_always {
    enum class Kind { GameTime, RealTime, EndOfFrame };

    Kind kind = Kind::GameTime;
    float seconds = 0;

    void await_suspend(Routine::Handle waiter) const;
};

inline Wait NextFrame() { return {}; }
/// Always waits at least for the next frame.
inline Wait Seconds(float seconds) { return {.seconds = seconds}; }
/// Ignores the time scale.
inline Wait RealSeconds(float seconds) { return {.kind = Wait::Kind::RealTime, .seconds = seconds}; }
/// Until this frame has been drawn.
inline Wait EndOfFrame() { return {.kind = Wait::Kind::EndOfFrame}; }

/// A started routine.
class RoutineTask : public Task {
public:
    static RoutineTask& Create(const Tracked* owner, Routine routine);

    /// Runs up to the next wait, unless an object that it belongs to has been destroyed.
    void Resume();

private:
    friend Wait;

    RoutineTask(const Tracked* owner, Routine routine);
    bool HasOwners() const override;
    void Advance() override;
    void AdvanceAtEndOfFrame() override;

    Routine _routine;
    /// The innermost of the routines that await each other.
    Routine::Handle _waiter;
    Wait::Kind _wait = Wait::Kind::GameTime;
    int64_t _waitFrame = 0;
    double _wakeTime = 0;
};

} // namespace mt
