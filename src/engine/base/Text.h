#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// All text is UTF-8.

namespace mt {

/// Bytes that are not UTF-8 become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
std::string_view Trim(std::string_view text);
/// Empty pieces are kept. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

class FormatArgument {
public:
    FormatArgument(std::string_view text) : _value(text) {}
    FormatArgument(const std::string& text) : _value(std::string_view(text)) {}
    FormatArgument(const char* text) : _value(std::string_view(text)) {}
    FormatArgument(std::integral auto number) : _value(static_cast<int64_t>(number)) {}
    FormatArgument(float number) : _value(number) {}
    FormatArgument(double number) : _value(number) {}

    std::string ToText(std::string_view pattern) const;

private:
    std::variant<std::string_view, int64_t, float, double> _value;
};

std::string FormatList(std::string_view format, std::initializer_list<FormatArgument> arguments);

/// The number with exactly this many decimals and a point, halves rounded away from zero: (1.25, 1) gives "1.3".
/// The same rounding as a pattern of `Format`.
std::string FixedPoint(double number, int decimals);

/// Fills in a localized text: "{0}" is the first argument, and "{{" a brace. A number can take a pattern of digits that
/// always show and digits that may: "{0:00}", "{1:0.0#}". Never throws: what it cannot fill stays as written.
template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    return FormatList(format, {FormatArgument(arguments)...});
}

} // namespace mt
