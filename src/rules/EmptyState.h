#pragma once

#include <tuple>

namespace mt {

/// The state of a module that keeps nothing.
struct EmptyState {
    auto Serialized() { return std::tie(); }
};

} // namespace mt
