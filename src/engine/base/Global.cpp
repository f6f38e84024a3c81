#include "engine/base/Global.h"

#include <vector>

namespace mt {
namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

} // namespace

void detail::OnGlobalsReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetGlobals() {
    // A destructor may bring another global back to life, which then joins the list again.
    while (!Resets().empty()) {
        const auto reset = std::move(Resets().back());
        Resets().pop_back();
        reset();
    }
}

} // namespace mt
