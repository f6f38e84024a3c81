#pragma once

#include "engine/base/Resources.h"
#include "engine/scene/Scene.h"
#include "support/Test.h"

namespace mt::test {

inline void RunFrames(int count, float seconds = 0.1f) {
    while (count-- > 0) Frame::Step(seconds);
}

/// Writes its hooks into a shared trace, and lets a test act from inside them.
class Probe : public Component {
public:
    static inline Global<std::string> Trace;
    static inline Global<std::function<void(Probe&, std::string_view hook)>> Act;

    static std::string TakeTrace() { return std::exchange(*Trace, {}); }

    void Note(std::string_view hook) {
        if (*Act) (*Act)(*this, hook);
        // After acting, so that the sanitizer sees any use of an object that was freed too soon.
        *Trace += fmt::format("{}.{} ", Owner().Name(), hook);
    }

    int order = 0;

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool) override { Note("pause"); }
    void OnQuit() override { Note("quit"); }
    int StepOrder() const override { return order; }
};

} // namespace mt::test
