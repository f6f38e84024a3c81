#pragma once

#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace mt {

/// A broken precondition or bad data: `throw Error("item not found {}", id)`.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}

    template <class First, class... Rest>
    Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest)
        : std::runtime_error(fmt::vformat(format, fmt::make_format_args(first, rest...))) {}
};

} // namespace mt
