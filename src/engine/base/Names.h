#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace mt {

/// A type's name with its enclosing classes, and no outermost namespace: "Brain::States".
std::string QualifiedName(const std::type_info& type);
/// A type's own name: "States".
std::string SimpleName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = SimpleName(typeid(T));
    return name;
}

template <class T>
concept Enumeration = std::is_enum_v<T>;

struct EnumMember {
    int value;
    std::string name;
};

namespace detail {

std::vector<EnumMember> ParseEnumMembers(std::string_view signature, int first);

// The compiler spells these out as names where the value has one, and as casts where it has none.
template <auto... Values>
const char* Signature() {
    return __PRETTY_FUNCTION__;
}

template <class E, int First, int... Offsets>
std::vector<EnumMember> FindEnumMembers(std::integer_sequence<int, Offsets...>) {
    return ParseEnumMembers(Signature<static_cast<E>(First + Offsets)...>(), First);
}

} // namespace detail

/// The members of an `enum class` with values from -1 to 255, in ascending order.
template <Enumeration E>
const std::vector<EnumMember>& MembersOf() {
    constexpr int first = std::is_signed_v<std::underlying_type_t<E>> ? -1 : 0;
    static const auto members = detail::FindEnumMembers<E, first>(std::make_integer_sequence<int, 256 - first>());
    return members;
}

/// The member's name, or its number when it has none.
template <Enumeration E>
std::string NameOf(E value) {
    for (const EnumMember& member : MembersOf<E>())
        if (member.value == static_cast<int>(value)) return member.name;
    return std::to_string(static_cast<int>(value));
}

template <Enumeration E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const EnumMember& member : MembersOf<E>())
        if (member.name == name) return static_cast<E>(member.value);
    return std::nullopt;
}

template <Enumeration E>
std::vector<E> ValuesOf() {
    std::vector<E> values;
    for (const EnumMember& member : MembersOf<E>()) values.push_back(static_cast<E>(member.value));
    return values;
}

} // namespace mt
