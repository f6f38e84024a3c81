#pragma once

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace mt {

/// Whether a cell's text may be exported.
using Validator = std::function<bool(std::string_view text)>;

inline bool LocalizationValidator(std::string_view text) { return text.find("\u00AA") == std::string_view::npos; }

/// Asks in order, and stops at the first that objects.
inline Validator CompositeValidator(std::vector<Validator> validators) {
    return [all = std::move(validators)](std::string_view text) {
        return std::ranges::all_of(all, [&](const Validator& isValid) { return isValid(text); });
    };
}

} // namespace mt
