#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace mt {

/// Builds the template at a resource path, at the top of the scene unless a parent is given, and runs its create and
/// enable hooks. Bad content throws `ContentError` before any hook has run, and leaves nothing behind.
Node& Instantiate(std::string_view path, const Ref<Node>& parent = {});
/// The hooks already see the world pose.
Node& Instantiate(std::string_view path, const Pose& pose, const Ref<Node>& parent = {});

/// The same, giving a component of the template's root.
template <class T, class... Placement>
T& Instantiate(std::string_view path, const Placement&... placement) {
    return Instantiate(path, placement...).template Require<T>();
}

/// Builds a template or scene and throws it away without running a hook: only its content errors remain.
void CheckTemplate(std::string_view path);

/// A field that names a template, checked when it is read.
struct TemplatePath {
    std::string path;

    explicit operator bool() const { return !path.empty(); }
    operator std::string_view() const { return path; }
};

void Read(const Json& json, TemplatePath& value);

void RegisterComponent(const std::string& name, const std::type_info& type, ComponentFactory factory,
                       std::string companion);

/// Lets templates use these types, under their own names. Registering twice is harmless. A type that says
/// `using Companion = Other;` brings one of those along to any template's node that has none.
template <class... Types>
void RegisterComponents() {
    const auto add = []<class T>() {
        std::string companion;
        if constexpr (requires { typename T::Companion; }) companion = TypeName<typename T::Companion>();
        RegisterComponent(
            TypeName<T>(), typeid(T), []() -> Component* { return new T; }, std::move(companion));
    };
    (add.template operator()<Types>(), ...);
}

/// The names of the registered component types.
std::vector<std::string> ComponentTypeNames();
/// The names of the component types that a template or scene places on any of its nodes, companions included.
std::set<std::string> ComponentTypesIn(std::string_view path);

/// Lets a template's node say `"key": value` for `"components": {"component": {"field": value}}`.
void RegisterShorthand(std::string key, std::string component, std::string field);

} // namespace mt
