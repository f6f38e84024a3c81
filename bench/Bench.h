#pragma once

#include <chrono>
#include <string_view>
#include <vector>

namespace mt::bench {

/// Prints one figure beside the most that it may be.
void Report(std::string_view name, double value, double budget);

/// The sample that this share of all samples does not exceed: 0.5 for the median.
double Percentile(std::vector<double> samples, double share);

template <class Function>
double MillisecondsOf(Function&& function) {
    const auto start = std::chrono::steady_clock::now();
    function();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void MeasureSave();
/// Plays the real game with the scenarios' driver.
void MeasurePlay();

} // namespace mt::bench
