/*
 * Converts stored property values between truth values, numbers and text, and edits the map that
 * holds them. `GetProperty` picks a converter by the type it is asked for. Text is parsed afresh
 * on each read, and the stored value keeps its own type. A value that does not convert ends in
 * `FailProperty`, which throws.
 */
#include "core/helpers/PropertyContainer.h"

#include <charconv>
#include <cmath>

#include "engine/base/Text.h"

namespace mt {
namespace {

template <class Number>
Number ParseNumber(const std::string& stored) {
    std::string_view text = Trim(stored);
    // `from_chars` accepts a leading minus but no plus, so "+5" has to lose its sign first.
    if (text.starts_with('+')) text.remove_prefix(1);
    Number number{};
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "12px" stops at the p and fails, and so does an empty text.
    if (error != std::errc() || rest != text.data() + text.size()) detail::FailProperty(stored, TypeName<Number>());
    return number;
}

} // namespace

bool detail::PropertyToBool(const PropertyValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    // Numbers are true unless zero, but text has to be one of the two words, so the text "1"
    // fails.
    if (!text) return PropertyToReal(value) != 0;
    const std::string word = ToLower(Trim(*text));
    if (word != "true" && word != "false") FailProperty(value, "bool");
    return word == "true";
}

int64_t detail::PropertyToInteger(const PropertyValue& value) {
    if (const auto* integer = std::get_if<int64_t>(&value)) return *integer;
    // Text must spell a whole number: "2.5" fails here, while the number 2.5 goes on to be
    // rounded.
    if (const auto* text = std::get_if<std::string>(&value)) return ParseNumber<int64_t>(*text);
    const double rounded = std::nearbyint(PropertyToReal(value));
    // Negated so that NaN, which compares false, fails too. The bound keeps the cast below within
    // the range of `int64_t`.
    if (!(std::abs(rounded) < 0x1p63)) FailProperty(value, "an integer");
    return static_cast<int64_t>(rounded);
}

double detail::PropertyToReal(const PropertyValue& value) {
    return std::visit(
        []<class T>(const T& held) {
            if constexpr (std::same_as<T, std::string>)
                return ParseNumber<double>(held);
            else
                return static_cast<double>(held);
        },
        value);
}

std::string detail::PropertyToText(const PropertyValue& value) {
    // Formatting a bool through the general case would give "true" in lower case.
    if (const auto* truth = std::get_if<bool>(&value)) return *truth ? "True" : "False";
    return std::visit([](const auto& held) { return fmt::to_string(held); }, value);
}

void detail::FailProperty(const PropertyValue& value, std::string_view wanted) {
    throw Error("cannot convert \"{}\" to {}", PropertyToText(value), wanted);
}

void PropertyContainer::SetProperty(std::string_view key, PropertyValue value) {
    _properties.insert_or_assign(std::string(key), std::move(value));
}

void PropertyContainer::RemoveProperty(std::string_view key) { _properties.erase(key); }

} // namespace mt
