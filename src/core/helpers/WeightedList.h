#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Random.h"

// Percent-weighted lists, for rolls of chance; nothing in the game rolls one.

namespace mt {

template <class T>
struct WeightPair {
    T Key{};
    /// In percent.
    float Value = 0;

    bool operator==(const WeightPair&) const = default;
};

template <class T>
using WeightedList = std::vector<WeightPair<T>>;

namespace WeightedListExtensions {

inline constexpr float RANGE_MIN = 0;
inline constexpr float RANGE_MAX = 100;

/// Lightest first.
template <class T>
void SortByWeights(WeightedList<T>& list) {
    std::ranges::stable_sort(list, std::less(), &WeightPair<T>::Value);
}

template <class Map>
WeightedList<typename Map::key_type> CreateWeightedList(const Map& weights) {
    WeightedList<typename Map::key_type> list;
    for (const auto& [key, weight] : weights) list.push_back({key, weight});
    SortByWeights(list);
    return list;
}

/// Does not sort.
template <class T>
void Add(WeightedList<T>& list, std::type_identity_t<T> key, float weight) {
    list.push_back({std::move(key), weight});
}

template <class T>
WeightPair<T>& GetPair(WeightedList<T>& list, const std::type_identity_t<T>& key) {
    const auto pair = std::ranges::find(list, key, &WeightPair<T>::Key);
    if (pair == list.end()) throw Error("Sequence contains no matching element");
    return *pair;
}

/// What the weights lack of a hundred goes to the last pair.
template <class T>
const WeightPair<T>& PeekRandomPair(const WeightedList<T>& list) {
    if (list.empty()) throw Error("Sequence contains no elements");
    const float draw = Random::Shared().Range(RANGE_MIN, RANGE_MAX);
    float sum = 0;
    for (const WeightPair<T>& pair : list) {
        sum += pair.Value;
        if (draw < sum) return pair;
    }
    return list.back();
}

template <class T>
T PeekRandomKey(const WeightedList<T>& list) {
    return list.empty() ? T() : PeekRandomPair(list).Key;
}

/// Sets one weight and shares the difference out evenly among the others, which may take them below zero.
/// `changedPair` is a copy because it usually comes from the list itself.
template <class T>
void RedistributeWeights(WeightedList<T>& list, WeightPair<T> changedPair, float newWeight) {
    const float delta = list.size() > 1 ? (changedPair.Value - newWeight) / static_cast<float>(list.size() - 1) : 0;
    for (WeightPair<T>& pair : list) pair.Value = pair.Key == changedPair.Key ? newWeight : pair.Value + delta;
    SortByWeights(list);
}

} // namespace WeightedListExtensions
} // namespace mt
