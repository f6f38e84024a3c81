/*
 * Decodes and encodes UTF-8, cuts and replaces text, and fills numbered placeholders. FormatList
 * walks a format once and hands what stands between braces to Fill, which picks the argument and
 * has its ToText write it. Patterned numbers and FixedPoint both end in FormatNumber, so they
 * round alike.
 */
#include "engine/base/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <utf8proc.h>

namespace mt {
namespace {

constexpr size_t None = std::string_view::npos;

// Maps letter by letter, so one letter cannot become two, though the byte length may change.
std::string MapLetters(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::u32string letters = DecodeUtf8(text);
    for (char32_t& letter : letters) letter = map(static_cast<utf8proc_int32_t>(letter));
    return EncodeUtf8(letters);
}

// Rounds the number to an integer scaled by the pattern's decimal places, then puts the point back
// among its digits. For 2.5 and "0.0#" that is 250, then "25" without the optional zero, then
// "2.5".
std::string FormatNumber(long double number, std::string_view pattern) {
    const size_t point = std::min(pattern.find('.'), pattern.size());
    const std::string_view fraction = pattern.substr(std::min(point + 1, pattern.size()), 15);
    const auto wholeDigits = static_cast<size_t>(std::ranges::count(pattern.substr(0, point), '0'));
    const auto fixedDecimals = static_cast<size_t>(std::ranges::count(fraction, '0'));

    // People expect halves to round away from zero on the screen.
    const long double scaled = std::round(std::abs(number) * std::pow(10.0L, fraction.size()));
    // The padding keeps a digit before the point: 0.05 with "0.00" scales to 5, is padded to "005"
    // and becomes "0.05".
    std::string digits = fmt::format("{:0{}.0f}", scaled, std::max<size_t>(wholeDigits, 1) + fraction.size());
    size_t decimals = fraction.size();
    for (; decimals > fixedDecimals && digits.back() == '0'; --decimals) digits.pop_back();
    if (decimals > 0) digits.insert(digits.size() - decimals, ".");
    // What rounds to zero loses its sign: -0.004 with "0.00" gives "0.00".
    return number < 0 && scaled != 0 ? "-" + digits : digits;
}

/// The text for what stands between a pair of braces.
std::optional<std::string> Fill(std::string_view placeholder, std::initializer_list<FormatArgument> arguments) {
    size_t index = 0;
    const char* end = placeholder.data() + placeholder.size();
    const auto [rest, error] = std::from_chars(placeholder.data(), end, index);
    // Refuses a missing or overflowing index, one past the arguments, and one followed by anything
    // but a colon, as in "0x".
    if (error != std::errc() || index >= arguments.size() || (rest != end && *rest != ':')) return std::nullopt;
    return arguments.begin()[index].ToText({rest == end ? end : rest + 1, end});
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string letters;
    letters.reserve(text.size());
    while (!text.empty()) {
        utf8proc_int32_t letter = 0;
        const auto length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &letter);
        letters += length > 0 ? static_cast<char32_t>(letter) : U'\uFFFD';
        // A bad byte is skipped alone, so the loop always advances and decoding resumes at the
        // next byte.
        text.remove_prefix(length > 0 ? length : 1);
    }
    return letters;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t letter : text) {
        utf8proc_uint8_t bytes[4];
        encoded.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(letter), bytes));
    }
    return encoded;
}

std::string ToUpper(std::string_view text) { return MapLetters(text, utf8proc_toupper); }
std::string ToLower(std::string_view text) { return MapLetters(text, utf8proc_tolower); }

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    return first == None ? std::string_view() : text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end = 0; (end = text.find(separator)) != None; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    // The rest is a piece too, so an empty text gives one empty piece.
    pieces.push_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // Replacements are not searched again: "aa" to "b" turns "aaa" into "ba". An empty `from`
    // would match for ever without advancing, so it changes nothing.
    for (size_t at = 0; !from.empty() && (at = text.find(from)) != None; text.remove_prefix(at + from.size()))
        result.append(text, 0, at).append(to);
    return result.append(text);
}

std::string FormatArgument::ToText(std::string_view pattern) const {
    // A pattern with any other character is ignored, and the number is written as if it had none.
    const bool patterned = !pattern.empty() && pattern.find_first_not_of("0#.") == None;
    return std::visit(
        [&](auto value) {
            if constexpr (std::is_arithmetic_v<decltype(value)>)
                if (patterned && std::isfinite(value)) return FormatNumber(value, pattern);
            return fmt::to_string(value);
        },
        _value);
}

std::string FixedPoint(double number, int decimals) {
    if (!std::isfinite(number)) return fmt::to_string(number);
    const std::string pattern = decimals > 0 ? "0." + std::string(static_cast<size_t>(decimals), '0') : "0";
    return FormatNumber(number, pattern);
}

std::string FormatList(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    std::string result;
    while (!format.empty()) {
        const size_t close = format.front() == '{' ? format.find('}') : None;
        // Doubled braces are tested first, so "{{0}}" gives "{0}" and fills nothing.
        if (format.starts_with("{{") || format.starts_with("}}")) {
            result += format.front();
            format.remove_prefix(2);
        } else if (const auto text = close == None ? std::nullopt : Fill(format.substr(1, close - 1), arguments)) {
            result += *text;
            format.remove_prefix(close + 1);
        } else {
            // Copies one character and scans on right behind it, so "{a{0}" still has its "{0}"
            // filled.
            result += format.front();
            format.remove_prefix(1);
        }
    }
    return result;
}

} // namespace mt
