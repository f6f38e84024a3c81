#pragma once

#include <algorithm>
#include <iterator>
#include <ranges>
#include <vector>

#include "core/helpers/RandomExts.h"

namespace mt {

namespace SomeUtils {

struct Shuffling;

/// Shuffles in place. Every swap draws from the whole list, so some orders come up more often than others.
template <class T>
std::vector<T>& RandomChilds(std::vector<T>& list) {
    Random& random = RandomExts::PrivateGenerator<Shuffling>();
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) std::iter_swap(list.begin() + i, list.begin() + random.Range(0, count));
    return list;
}

/// Unlike `std::clamp`, this allows `min` above `max`.
template <class T>
constexpr T Clamp(T val, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return val < min ? min : std::min(val, max);
}

} // namespace SomeUtils

namespace ArraysExtensions {

/// A default value when there is nothing to pick.
template <std::ranges::forward_range Items>
std::ranges::range_value_t<Items> PeekRandomItem(const Items& items) {
    const int count = static_cast<int>(std::ranges::distance(items));
    if (count == 0) return {};
    return *std::next(std::ranges::begin(items), Random::Shared().Range(0, count));
}

/// Removes the first element that equals the pick.
template <class T>
T PopRandomItem(std::vector<T>& list) {
    T item = PeekRandomItem(list);
    if (const auto first = std::ranges::find(list, item); first != list.end()) list.erase(first);
    return item;
}

template <class T>
bool IsInRange(const std::vector<T>& list, int idx) {
    return idx >= 0 && idx < std::ssize(list);
}

/// Does nothing when an index is out of range.
template <class T>
void Swap(std::vector<T>& list, int indexA, int indexB) {
    if (IsInRange(list, indexA) && IsInRange(list, indexB))
        std::iter_swap(list.begin() + indexA, list.begin() + indexB);
}

template <class T>
bool IsNullOrEmpty(const std::vector<T>* list) {
    return !list || list->empty();
}

} // namespace ArraysExtensions
} // namespace mt
