#pragma once

#include <functional>

namespace mt {

/// Destroys every `Global` that is in use, newest first, as the end of the process would. Before that, each one that
/// has a `Shutdown()` member gets to run it while the others still exist.
void ResetGlobals();

namespace detail {
void OnGlobalsShutdown(std::function<void()> shutdown);
void OnGlobalsReset(std::function<void()> reset);
} // namespace detail

/// Process-wide state, made on first use. Every mutable static is one of these, so that a restart inside a test really
/// starts afresh. Main thread only.
///
///     static inline Global<std::vector<Ref<Mob>>> Mobs;
///     static inline Global<float> Volume{[] { return 0.5f; }};
template <class T>
class Global {
public:
    constexpr Global() : _make([] { return T(); }) {}
    constexpr explicit Global(T (*make)()) : _make(make) {}
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    T& operator*() {
        if (!_value) {
            _value = new T(_make());
            if constexpr (requires { _value->Shutdown(); }) detail::OnGlobalsShutdown([this] { _value->Shutdown(); });
            detail::OnGlobalsReset([this] {
                delete _value;
                _value = nullptr;
            });
        }
        return *_value;
    }
    T* operator->() { return &**this; }

    bool InUse() const { return _value != nullptr; }

private:
    T (*_make)();
    T* _value = nullptr;
};

} // namespace mt
