/*
 * Builds curves from JSON and evaluates them as cubic pieces. From places the keys in ascending
 * order and gives each a slope taken from its neighbours; Evaluate finds the two keys round a time
 * and blends their values and slopes.
 */
#include "engine/animation/Curve.h"

#include "engine/base/Fields.h"

namespace mt {
namespace {

/// The harmonic mean keeps the line monotonic between keys, and level where it turns.
float SlopeBetween(float before, float after) { return before * after > 0 ? 2 * before * after / (before + after) : 0; }

Vec3 SlopeBetween(Vec3 before, Vec3 after) {
    return {SlopeBetween(before.x, after.x), SlopeBetween(before.y, after.y), SlopeBetween(before.z, after.z)};
}

} // namespace

float NumberInKey(const Json& member) {
    const char* end = member.Key().data() + member.Key().size();
    float number = 0;
    const auto [rest, error] = std::from_chars(member.Key().data(), end, number);
    if (error != std::errc() || rest != end || !std::isfinite(number)) member.Fail("the key must be a number");
    return number;
}

template <class T>
Curve<T> Curve<T>::From(const Json& json, bool cyclic) {
    Curve curve;
    auto& keys = curve._keys;
    if (json.IsArray()) {
        // Four values lie at 0, 1/3, 2/3 and 1, or at 0, 0.25, 0.5 and 0.75 when cyclic, which
        // leaves the last quarter for the way back. The lower limit avoids dividing by zero for a
        // single value.
        const float steps = std::max<float>(std::ssize(json.Items()) - (cyclic ? 0 : 1), 1);
        for (const Json& item : json.Items()) keys.push_back({keys.size() / steps, Parse<T>(item)});
    } else {
        for (const Json& member : json.Members()) {
            // Equal keys would make the rise between them divide by zero.
            if (!keys.empty() && NumberInKey(member) <= keys.back().at) member.Fail("keys must ascend");
            keys.push_back({NumberInKey(member), Parse<T>(member)});
        }
    }
    if (keys.size() < 2) return curve;

    curve._cyclic = cyclic;
    // Closes the loop with a copy of the first key one period on, unless the keys already reach
    // that far.
    if (cyclic && keys.back().at < keys.front().at + 1) keys.push_back({keys.front().at + 1, keys.front().value});
    const auto rise = [&](size_t from) {
        return (keys[from + 1].value - keys[from].value) / (keys[from + 1].at - keys[from].at);
    };
    const size_t last = keys.size() - 1;
    for (size_t i = 1; i < last; ++i) keys[i].slope = SlopeBetween(rise(i - 1), rise(i));
    // Both ends of a cycle get the same slope, so there is no kink at the seam.
    keys.front().slope = cyclic ? SlopeBetween(rise(last - 1), rise(0)) : rise(0);
    keys.back().slope = cyclic ? keys.front().slope : rise(last - 1);
    return curve;
}

template <class T>
T Curve<T>::Evaluate(float at) const {
    if (_keys.empty()) return T{};
    if (_cyclic) at = _keys.front().at + Repeat(at - _keys.front().at, 1);
    const auto next = std::ranges::upper_bound(_keys, at, {}, &Key::at);
    if (next == _keys.begin()) return next->value;
    const Key& key = next[-1];
    if (next == _keys.end()) return key.value;

    const float span = next->at - key.at;
    const float t = (at - key.at) / span;
    // The first part eases between the values; the second adds the slopes and vanishes at both
    // keys.
    return LerpUnclamped(key.value, next->value, t * t * (3 - 2 * t)) +
           (key.slope * (1 - t) - next->slope * t) * (t * (1 - t) * span);
}

template class Curve<float>;
template class Curve<Vec3>;

} // namespace mt
