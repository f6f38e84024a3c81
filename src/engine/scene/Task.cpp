/*
 * Runs timed calls and tweens on game time. The factories hand each new task to the world, which
 * owns it and advances it once a frame until it stops or its owner is gone. Chained setters
 * therefore change a tween that is already scheduled.
 */
#include "engine/scene/Task.h"

#include "engine/scene/World.h"

namespace mt {
namespace {

class TimedCall : public Task {
public:
    static Ref<Task> Run(const Tracked* owner, float delay, std::optional<float> period, std::function<void()> action) {
        return Schedule(new TimedCall(owner, delay, period, std::move(action)));
    }

private:
    TimedCall(const Tracked* owner, float delay, std::optional<float> period, std::function<void()> action)
        : Task(owner), _due(Time::Now() + delay), _period(period), _action(std::move(action)) {}

    void Advance() override {
        if (Time::Now() < _due) return;
        // Adding to the due time keeps lateness from piling up: due at 10 with period 1, a call at
        // 10.05 is followed by one at 11. With period 0.02 the backlog is dropped.
        if (_period)
            _due = std::max(_due + *_period, Time::Now());
        else
            Stop();
        _action();
    }

    double _due;
    std::optional<float> _period;
    std::function<void()> _action;
};

} // namespace

void Task::Adopt(Task* task) { World::Get().tasks.emplace_back(task); }

Ref<Task> CallLater(const Tracked* owner, float delay, std::function<void()> action) {
    return TimedCall::Run(owner, delay, std::nullopt, std::move(action));
}

Ref<Task> CallRepeatedly(const Tracked* owner, float delay, float period, std::function<void()> action) {
    return TimedCall::Run(owner, delay, period, std::move(action));
}

Tween::Tween(const Tracked* owner, float duration, std::function<void(float)> apply)
    : Task(owner), _apply(std::move(apply)), _duration(duration) {}

Tween& Tween::Run(const Tracked* owner, float duration, std::function<void(float)> apply) {
    return Schedule(new Tween(owner, duration, std::move(apply)));
}

Tween& Tween::With(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::Delayed(float seconds) {
    _elapsed = -seconds;
    return *this;
}

Tween& Tween::Looped(int passes) {
    _passes = passes;
    return *this;
}

Tween& Tween::Yoyo(int passes) {
    _yoyo = true;
    return Looped(passes);
}

Tween& Tween::Then(std::function<void()> action) {
    _then = std::move(action);
    return *this;
}

void Tween::Complete() {
    if (!IsAlive()) return;
    Stop();
    // Two yoyo passes go up and back, ending at 0; three end at 1. Having stopped first, a nested
    // `Complete` does nothing.
    _apply(_yoyo && _passes % 2 == 0 ? 0 : 1);
    if (_then) _then();
}

void Tween::Advance() {
    _elapsed += Time::Delta();
    if (_elapsed < 0) return;
    if (_duration <= 0 || (_passes != Forever && _elapsed >= double{_duration} * _passes)) return Complete();

    // Two passes make one yoyo cycle: 3.25 durations leave 1.25, which is 0.75 on the way back, or
    // 0.25 in a plain loop.
    const auto position = static_cast<float>(std::fmod(_elapsed / _duration, 2));
    try {
        _apply(Eased(_ease, _yoyo ? PingPong(position, 1) : Repeat(position, 1)));
    } catch (...) {
        // It would only fail again on every frame.
        Stop();
        throw;
    }
}

} // namespace mt
