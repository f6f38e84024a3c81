#include "engine/base/Global.h"

#include <vector>

namespace mt {
namespace {

struct Endings {
    std::vector<std::function<void()>> shutdowns;
    std::vector<std::function<void()>> resets;
};

Endings& TheEndings() {
    static Endings endings;
    return endings;
}

} // namespace

void detail::OnGlobalsShutdown(std::function<void()> shutdown) {
    TheEndings().shutdowns.push_back(std::move(shutdown));
}
void detail::OnGlobalsReset(std::function<void()> reset) { TheEndings().resets.push_back(std::move(reset)); }

void ResetGlobals() {
    // An ending may bring another global back to life, which then joins the lists again.
    for (auto& [shutdowns, resets] = TheEndings(); !resets.empty();) {
        auto& list = shutdowns.empty() ? resets : shutdowns;
        const auto ending = std::move(list.back());
        list.pop_back();
        ending();
    }
}

} // namespace mt
