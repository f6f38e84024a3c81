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

/// A failure that the player is told of in their own words: the text of `key`, with `subject` (a file, a folder) in its
/// place. The message is the account of it for the log.
class ToldError : public Error {
public:
    ToldError(std::string key, std::string subject, const std::string& message)
        : Error(message), _key(std::move(key)), _subject(std::move(subject)) {}
    const std::string& Key() const { return _key; }
    const std::string& Subject() const { return _subject; }

private:
    std::string _key, _subject;
};

} // namespace mt
