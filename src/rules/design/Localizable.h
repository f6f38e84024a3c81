#pragma once

#include <string>

#include "engine/base/OrderedMap.h"

namespace mt {

class Fields;

/// Item id to units, in the order they were written.
using ItemCounts = OrderedMap<std::string, int>;

/// A design record that has a name and a description in every language.
struct Localizable {
    std::string Id;

    std::string GetNameKey() const { return Id + "_key"; }
    std::string GetDescriptionKey() const { return Id + "_description"; }

    void Declare(Fields& fields);
};

} // namespace mt
