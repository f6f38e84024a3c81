#pragma once

#include <algorithm>

#include "engine/base/Error.h"

namespace mt {

/// The first record whose `key` is `value`, or null.
template <class Records, class Key, class Value>
auto* FindBy(Records&& records, Key key, const Value& value) {
    const auto found = std::ranges::find(records, value, key);
    return found == std::ranges::end(records) ? nullptr : &*found;
}

/// The same for a record that must be there.
template <class Records, class Key, class Value>
auto& RequireBy(Records&& records, Key key, const Value& value) {
    auto* found = FindBy(records, key, value);
    if (!found) throw Error("Sequence contains no matching element");
    return *found;
}

} // namespace mt
