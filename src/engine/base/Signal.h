#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace mt {

/// Tells member functions apart, whatever their class. All zeros for anything else.
using MethodId = std::array<char, 2 * sizeof(void*)>;

template <class Function>
MethodId IdOfMethod([[maybe_unused]] const Function& function) {
    MethodId id{};
    if constexpr (std::is_member_function_pointer_v<Function>) {
        static_assert(sizeof function <= sizeof id);
        std::memcpy(id.data(), &function, sizeof function);
    }
    return id;
}

/// A list of listeners. A listener is an owner, held weakly, plus one of its member functions or a lambda; either may
/// leave the arguments out.
///
///     door.Opened.Add(this, &Guard::Wake);
///     door.Opened.Add(this, [this] { ++_visitors; });
///
/// A raise calls the list as it stood when the raise began, less the owners destroyed since. A listener may therefore
/// change the list, or destroy the signal itself. An exception passes on to the caller of `Raise`.
template <class... Args>
class Signal {
public:
    Signal() = default;
    // Listeners belong to the object they were added to, never to its copies.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; } // NOLINT
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    template <class Owner, class Function>
    void Add(Owner* owner, Function function) {
        Edit().push_back({owner, IdOfMethod(function), [owner, function](Args... args) mutable {
                              if constexpr (!std::is_member_function_pointer_v<Function>) {
                                  (void)owner;
                                  if constexpr (std::is_invocable_v<Function&, Args&...>)
                                      function(args...);
                                  else
                                      function();
                              } else if constexpr (std::is_invocable_v<Function, Owner*, Args&...>) {
                                  (owner->*function)(args...);
                              } else {
                                  (owner->*function)();
                              }
                          }});
    }

    /// Makes this the only listener.
    template <class Owner, class Function>
    void Set(Owner* owner, Function function) {
        Clear();
        Add(owner, std::move(function));
    }

    /// Removes the owner's listeners that call this member function.
    template <class Method>
    requires std::is_member_function_pointer_v<Method>
    void Remove(const Tracked* owner, Method method) {
        const MethodId id = IdOfMethod(method);
        std::erase_if(Edit(), [&](const Listener& entry) { return entry.owner == owner && entry.method == id; });
    }

    /// Removes all the owner's listeners.
    void Remove(const Tracked* owner) {
        std::erase_if(Edit(), [&](const Listener& entry) { return entry.owner == owner; });
    }

    void Clear() { _listeners.reset(); }

    bool IsEmpty() const {
        return !_listeners || std::ranges::none_of(*_listeners, [](const Listener& entry) { return !!entry.owner; });
    }

    void Raise(Args... args) const {
        if (const auto listeners = _listeners)
            for (const Listener& listener : *listeners)
                if (listener.owner) listener.call(args...);
    }

    /// Like `Raise`, but a listener's exception is logged and the others still hear: for the engine's own events.
    void RaiseGuarded(Args... args) const {
        if (const auto listeners = _listeners)
            for (const Listener& listener : *listeners)
                if (listener.owner) Guarded([&] { listener.call(args...); });
    }

private:
    struct Listener {
        Ref<const Tracked> owner;
        MethodId method;
        std::function<void(Args...)> call;
    };
    using Listeners = std::vector<Listener>;

    /// The list, copied first if a raise is walking it, and rid of dead owners.
    Listeners& Edit() {
        if (_listeners.use_count() != 1)
            _listeners = _listeners ? std::make_shared<Listeners>(*_listeners) : std::make_shared<Listeners>();
        std::erase_if(*_listeners, [](const Listener& entry) { return !entry.owner; });
        return *_listeners;
    }

    std::shared_ptr<Listeners> _listeners;
};

} // namespace mt
