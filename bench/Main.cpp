#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Bench.h"

namespace mt::bench {

void Report(std::string_view name, double value, double budget) {
    fmt::print("{} {:.2f}  ({} {})\n", name, value, value <= budget ? "budget" : "OVER the budget of", budget);
}

double Percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(samples.size())));
    return samples.at(std::max<size_t>(rank, 1) - 1);
}

} // namespace mt::bench

int main() try {
    // First, so that the start is a cold one.
    mt::bench::MeasurePlay();
    mt::bench::MeasureSave();
} catch (const std::exception& error) {
    fmt::print(stderr, "marrowtide-bench: {}\n", error.what());
    return 1;
}
