#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Fields.h"
#include "engine/base/Resources.h"
#include "engine/base/Text.h"

// Small helpers for scene code; nothing in the game calls them.

namespace mt {

class Node;

namespace Utils {

/// "Palm (2)" gives "Palm".
std::string RemoveBracketsInText(std::string_view txt);
void RemoveBracketsFromName(Node& node);

/// Shortens a span toward zero to a whole multiple of `ticks`.
constexpr int64_t Truncate(int64_t span, int64_t ticks) { return ticks == 0 ? 0 : span - span % ticks; }

/// By the member's name, or by number.
template <Enumeration T>
T GetEnum(std::string_view s) {
    const std::string_view text = Trim(s);
    if (const auto member = ParseEnum<T>(text)) return *member;
    std::underlying_type_t<T> number{};
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || rest != text.data() + text.size())
        throw Error("I can't convert {0} to {1}!", s, QualifiedName(typeid(T)));
    return static_cast<T>(number);
}

} // namespace Utils

namespace ResourcesExtensions {

/// Nothing when there is no such resource.
template <class T>
std::optional<T> GetData(std::string_view path) {
    if (!Resources::Exists(path)) return std::nullopt;
    return Parse<T>(Resources::ParseJson(path));
}

} // namespace ResourcesExtensions
} // namespace mt
