#pragma once

#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"

namespace mt {

/// A smooth line through keys that never overshoots them. In content: `{"0": 0, "0.3": 1, "1": 0.5}`, or a plain list
/// of values spread evenly over 0..1.
template <class T>
class Curve {
public:
    /// A cyclic curve repeats every 1, and runs from its last key on to its first.
    static Curve From(const Json& json, bool cyclic);

    bool IsEmpty() const { return _keys.empty(); }
    /// Zero for an empty curve; the nearest key's value outside the keys.
    T Evaluate(float at) const;

private:
    struct Key {
        float at;
        T value;
        T slope{};
    };

    std::vector<Key> _keys;
    bool _cyclic = false;
};

template <class T>
void Read(const Json& json, Curve<T>& curve) {
    curve = Curve<T>::From(json, false);
}

/// A member's key as a number.
float NumberInKey(const Json& member);

extern template class Curve<float>;
extern template class Curve<Vec3>;

} // namespace mt
