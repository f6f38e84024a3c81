#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

namespace mt {

/// Lets maps keyed by `std::string` be searched by `std::string_view`.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

template <class Key>
using HashOf = std::conditional_t<std::is_same_v<Key, std::string>, TextHash, std::hash<Key>>;

/// A hash map that is walked in insertion order. Walking gives constant values: change one through `at`, `[]` or
/// `Find`. Inserting and erasing move the values, as in a vector.
template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value, HashOf<Key>, std::equal_to<>, std::allocator<std::pair<Key, Value>>,
                                    std::vector<std::pair<Key, Value>>>;

/// The value under a key in any kind of map, or null.
template <class Map, class Key>
auto* Find(Map& map, const Key& key) {
    auto entry = map.find(key);
    if constexpr (requires { entry.value(); })
        return entry == map.end() ? nullptr : &entry.value();
    else
        return entry == map.end() ? nullptr : &entry->second;
}

} // namespace mt
