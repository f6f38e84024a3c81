#pragma once

#include <cstddef>
#include <functional>

namespace mt {

/// Calls `work` for each index below `count`, spread over the processor's cores, and waits for all of it. An exception
/// from one of the calls is thrown again here.
void InParallel(size_t count, const std::function<void(size_t index)>& work);

} // namespace mt
