/*
 * Holds what the benches share and runs them in turn. The overloads of Report print a figure and
 * hand its verdict to Judge, which gathers the names of those that missed their budget in
 * overBudget for main to list at the end. Missing a budget leaves the exit status at 0; an
 * exception ends the run with 1.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <fmt/ranges.h>
#include <sys/resource.h>
#include <unistd.h>

#include "Bench.h"

namespace mt::bench {
namespace {

std::vector<std::string> overBudget;

void Judge(std::string_view name, bool kept) {
    if (!kept) overBudget.emplace_back(name);
}

template <class Kept>
void Announce(std::string_view name, double value, Kept kept) {
    fmt::print("{} {:.2f}\n", name, value);
    // Flushed at once, so that a figure already measured is out even if a later bench ends the
    // process.
    std::fflush(stdout);
    Judge(name, kept(value));
}

} // namespace

void Report(std::string_view name, double value, double budget) {
    // A NaN compares false and so counts as over the budget.
    Announce(name, value, [budget](double figure) { return figure <= budget; });
}

void Report(std::string_view name, double value, AtLeast budget) {
    Announce(name, value, [budget](double figure) { return figure >= budget.least; });
}

void Report(std::string_view name, double value) {
    Announce(name, value, [](double) { return true; });
}

void Report(std::string_view name, int value, int budget) {
    fmt::print("{} {}\n", name, value);
    std::fflush(stdout);
    Judge(name, value <= budget);
}

// Nearest rank, without interpolation: of 12 samples at 0.5, ceil(6) picks the sixth smallest. A
// share of 0 gives the smallest, and an empty vector makes at() throw.
double Percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(samples.size())));
    return samples.at(std::max<size_t>(rank, 1) - 1);
}

double ResidentMegabytes() {
    std::ifstream file("/proc/self/statm");
    long pages = 0, resident = 0;
    // Both fields count pages; the second is the resident set.
    file >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace mt::bench

int main() try {
    const auto start = std::chrono::steady_clock::now();
    mt::bench::MeasurePlay();
    mt::bench::MeasureSave();
    mt::bench::MeasureMailSave();
    mt::bench::MeasureSaveHitch();
    // The peak never falls, so it is read before MeasureServer can add to it.
    mt::bench::Note("the driver's memory: {:.0f} MB at most", mt::bench::PeakResidentMegabytes());
    mt::bench::MeasureServer();
    mt::bench::MeasureProgram();

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (mt::bench::overBudget.empty())
        fmt::print(stderr, "marrowtide-bench: every figure is within its budget ({:.0f} s)\n", seconds);
    else
        fmt::print(stderr, "marrowtide-bench: over the budget: {} ({:.0f} s)\n", fmt::join(mt::bench::overBudget, ", "),
                   seconds);
} catch (const std::exception& error) {
    fmt::print(stderr, "marrowtide-bench: {}\n", error.what());
    return 1;
}
