#pragma once

#include <chrono>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace mt::bench {

/// Prints one figure as `name value` on the standard output, which holds nothing else, and remembers whether it
/// kept within the most that it may be.
void Report(std::string_view name, double value, double budget);
/// The same for a count.
void Report(std::string_view name, int value, int budget);
/// A budget that a figure must reach rather than keep under.
struct AtLeast {
    double least;
};
void Report(std::string_view name, double value, AtLeast budget);
/// A figure that has no budget of its own.
void Report(std::string_view name, double value);
/// A line for the reader, on the standard error, so that it is never taken for a figure.
template <class... Args>
void Note(fmt::format_string<Args...> format, Args&&... args) {
    fmt::print(stderr, "  {}\n", fmt::format(format, std::forward<Args>(args)...));
}

/// The sample that this share of all samples does not exceed: 0.5 for the median.
double Percentile(std::vector<double> samples, double share);

template <class Function>
double MillisecondsOf(Function&& function) {
    const auto start = std::chrono::steady_clock::now();
    function();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The memory that the process holds now, and the most that it has held.
double ResidentMegabytes();
double PeakResidentMegabytes();

void MeasureSave();
/// The same with a mail box of 5,000 entries, built through the rules.
void MeasureMailSave();
/// Runs the real server with many games saving at once.
void MeasureServer();
/// The frames after a save of the real game, until a second after the server has acknowledged it.
void MeasureSaveHitch();
/// Plays the real game with the scenarios' driver.
void MeasurePlay();
/// Starts the program itself, as a player does.
void MeasureProgram();

} // namespace mt::bench
