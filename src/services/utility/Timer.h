#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Task.h"

namespace mt {

/// Takes a progress evenly from where it is to 1, in game time. Nothing in the game uses it.
class Timer : public Tracked {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    static Timer GetTimerWithProgress(float progress) { return Timer(Clamp01(progress)); }

    float Progress() const { return _progress; }
    /// Both are 0 unless it runs.
    float PassedTime() const { return _progress * Duration(); }
    float LostTime() const { return (1 - _progress) * Duration(); }

    /// What is left takes the whole of `time`. Replaces a run that is under way.
    void Begin(float time, std::function<void()> onComplete = {}) {
        Abort();
        const auto apply = [this, from = _progress](float t) { _progress = Lerp(from, 1.0f, t); };
        _tween = Tween::Run(this, time, apply).Then(std::move(onComplete));
    }
    void ForceComplete() {
        if (_tween) _tween->Complete();
    }
    void Abort() { Cancel(_tween); }

private:
    explicit Timer(float progress) : _progress(progress) {}
    float Duration() const { return _tween ? _tween->Duration() : 0; }

    float _progress = 0;
    Ref<Tween> _tween;
};

} // namespace mt
