#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/scene/Node.h"

namespace mt {

/// What an operation is called with: a value from content or from the event, or the node that the event is about.
struct Argument {
    Json value;
    Ref<Node> node;
};

/// What a component's `Expose` talks to.
///
///     void Expose(Operations& operations) override { operations.Add("Close", &Window::Close); }
///
/// An operation takes nothing, a `Node&`, or one value of any type that content can spell.
class Operations {
public:
    /// Tells whether the component has the operation. An exception from the operation is logged.
    static bool Call(Component& component, std::string_view name, const Argument& argument);
    static bool Has(Component& component, std::string_view name);

    template <class Type, class Result>
    void Add(std::string_view name, Result (Type::*method)()) {
        if (Wants(name)) (static_cast<Type&>(_component).*method)();
    }

    template <class Type, class Result, class Parameter>
    void Add(std::string_view name, Result (Type::*method)(Parameter)) {
        using Value = std::remove_cvref_t<Parameter>;
        if (!Wants(name)) return;
        if constexpr (std::is_same_v<Value, Node>)
            (static_cast<Type&>(_component).*method)(*_argument->node);
        else if constexpr (std::is_same_v<Value, std::string_view>)
            (static_cast<Type&>(_component).*method)(_argument->value.AsText());
        else
            (static_cast<Type&>(_component).*method)(Parse<Value>(_argument->value));
    }

private:
    Operations(Component& component, std::string_view name, const Argument* argument)
        : _component(component), _name(name), _argument(argument) {}

    bool Wants(std::string_view name);

    Component& _component;
    std::string_view _name;
    /// Null when only asking.
    const Argument* _argument;
    bool _found = false;
};

/// A call that content binds to an event: `{"target": "../..", "call": "SelectTab", "with": 2}`. The first component of
/// the target that has the operation gets it; every node also has "SetActive". Without "with", the event's own first
/// argument is passed on.
class BoundCall {
public:
    void Run(const Argument& fromEvent) const;

private:
    friend void Read(const Json& json, BoundCall& call);
    friend void Relink(BoundCall& call, const Relinker& relinker);

    Ref<Node> _target;
    Ref<Component> _receiver;
    std::string _operation;
    Json _with;
};

/// A signal that is also a field: content binds a list of calls to it, which run before the listeners that code added.
/// `Clear` leaves the bound calls alone. Exceptions are logged.
template <class... Args>
class Event : public Signal<Args...> {
public:
    void Raise(Args... args) const {
        if (!_calls.empty()) {
            const Argument argument = FirstArgument(args...);
            for (const BoundCall& call : _calls) call.Run(argument);
        }
        this->RaiseGuarded(args...);
    }

    friend void Read(const Json& json, Event& event) { Read(json, event._calls); }
    friend void Relink(Event& event, const Relinker& relinker) { Relink(event._calls, relinker); }

private:
    static Argument FirstArgument() { return {}; }

    template <class First, class... Rest>
    static Argument FirstArgument([[maybe_unused]] First& first, Rest&...) {
        if constexpr (std::is_convertible_v<First&, Ref<Node>>)
            return {.node = first};
        else if constexpr (std::is_convertible_v<First&, Json>)
            return {.value = first};
        else
            return {};
    }

    std::vector<BoundCall> _calls;
};

} // namespace mt
