#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "core/logic/ModuleBase.h"

namespace mt {

/// An operation of a module that can also be called by its code in the command table.
class SharedCommand {
public:
    template <class Owner, class Result, class... Args>
    SharedCommand(std::string name, Result (Owner::*method)(Args...)) : _name(std::move(name)) {
        Bind<Owner, Result, Args...>(method);
    }

    template <class Owner, class Result, class... Args>
    SharedCommand(std::string name, Result (Owner::*method)(Args...) const) : _name(std::move(name)) {
        Bind<Owner, Result, Args...>(method);
    }

    /// Picks one of several overloads, or adapts arguments: `+[](CraftModule& craft, std::string id) { ... }`.
    template <class Owner, class Result, class... Args>
    SharedCommand(std::string name, Result (*function)(Owner&, Args...)) : _name(std::move(name)) {
        Bind<Owner, Result, Args...>(function);
    }

    const std::string& Name() const { return _name; }
    const std::vector<const std::type_info*>& ParameterTypes() const { return _parameterTypes; }

    /// Throws when the arguments do not fit, which they never do for a parameter that cannot be encoded.
    Bytes Run(Module& module, PackedValue arguments) const;

private:
    /// The type that carries a parameter or a result in encoded form.
    template <class T, class Plain = std::remove_cvref_t<T>>
    using Carrier = std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain>;

    template <class Owner, class Result, class... Args, class Function>
    void Bind([[maybe_unused]] Function function) {
        _parameterTypes = {&typeid(Carrier<Args>)...};
        if constexpr ((Serializer::Supports<Carrier<Args>>() && ...)) {
            _run = [function](Module& module, PackedValue packed) {
                std::tuple<Carrier<Args>...> arguments;
                Serializer::Unpack(packed, arguments);
                const auto call = [&](Carrier<Args>&... values) -> Result {
                    return std::invoke(function, dynamic_cast<Owner&>(module), values...);
                };
                if constexpr (Serializer::Supports<Carrier<Result>>()) {
                    return Serializer::Serialize(Carrier<Result>(std::apply(call, arguments)));
                } else {
                    std::apply(call, arguments);
                    return Bytes();
                }
            };
        }
    }

    std::string _name;
    std::vector<const std::type_info*> _parameterTypes;
    std::function<Bytes(Module&, PackedValue)> _run;
};

} // namespace mt
