#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Signal.h"

namespace mt {

namespace detail {

template <class Class, class Result, class Event>
std::remove_cvref_t<Event> EventTakenBy(Result (Class::*)(Event));
template <class Class, class Result, class Event>
std::remove_cvref_t<Event> EventTakenBy(Result (Class::*)(Event) const);

template <class Named, class Handler>
struct EventOf : std::type_identity<Named> {};
template <class Handler>
struct EventOf<void, Handler> : std::type_identity<decltype(EventTakenBy(std::declval<Handler>()))> {};

} // namespace detail

/// The bus on which the rules tell of changes. An event is any type. A handler is an owner, held weakly, plus one of
/// its member functions; one that does not take the event has to name it.
///
///     events.SubscribeTo(this, &Notices::OnSomethingBroken);
///     events.SubscribeTo<LevelUpEvent>(this, &HealthBar::Refresh);
///
/// Handlers run inside `PushEvent`, in the order of subscription, and may subscribe, unsubscribe and push. One added
/// during a push first hears the next; one removed before its turn is not called. An exception ends the push.
class EventManager {
public:
    template <class Event>
    void PushEvent(const Event& event) {
        Push(typeid(Event), &event);
    }

    /// Throws when this very handler is subscribed already. A lambda may stand in for the member function; it has no
    /// identity, so it lasts as long as its owner.
    template <class Named = void, class Owner, class Handler>
    void SubscribeTo(Owner* owner, Handler handler) {
        using Event = typename detail::EventOf<Named, Handler>::type;
        Subscribe(typeid(Event), {owner, IdOfMethod(handler), [owner, handler](const void* event) mutable {
                                      Call(owner, handler, *static_cast<const Event*>(event));
                                  }});
    }

    template <class Named = void, class Method>
    requires std::is_member_function_pointer_v<Method>
    void UnSubscribeTo(const Tracked* owner, Method method) {
        Unsubscribe(typeid(typename detail::EventOf<Named, Method>::type), owner, IdOfMethod(method));
    }

    template <class Named = void, class Method>
    requires std::is_member_function_pointer_v<Method>
    bool IsSubscribed(const Tracked* owner, Method method) const {
        return Contains(typeid(typename detail::EventOf<Named, Method>::type), owner, IdOfMethod(method));
    }

    template <class Event>
    int SubscribedCount() const {
        return CountLive(typeid(Event));
    }

private:
    struct Subscription {
        /// Emptied to unsubscribe.
        Ref<const Tracked> owner;
        MethodId method;
        std::function<void(const void*)> call;

        bool Is(const Tracked* otherOwner, const MethodId& otherMethod) const;
    };

    struct Channel {
        /// Boxed, so that a running handler stays in place while the list grows.
        std::vector<std::unique_ptr<Subscription>> subscriptions;
        int runningPushes = 0;

        void DropDead();
    };

    template <class Owner, class Handler, class Event>
    static void Call([[maybe_unused]] Owner* owner, Handler& handler, [[maybe_unused]] const Event& event) {
        if constexpr (!std::is_member_function_pointer_v<Handler>) {
            if constexpr (std::is_invocable_v<Handler&, const Event&>)
                handler(event);
            else
                handler();
        } else if constexpr (std::is_invocable_v<Handler, Owner*, const Event&>) {
            std::invoke(handler, owner, event);
        } else {
            std::invoke(handler, owner);
        }
    }

    void Push(std::type_index type, const void* event);
    void Subscribe(std::type_index type, Subscription subscription);
    void Unsubscribe(std::type_index type, const Tracked* owner, const MethodId& method);
    bool Contains(std::type_index type, const Tracked* owner, const MethodId& method) const;
    int CountLive(std::type_index type) const;

    std::unordered_map<std::type_index, Channel> _cache;
};

} // namespace mt
