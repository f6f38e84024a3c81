#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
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
    std::fflush(stdout);
    Judge(name, kept(value));
}

} // namespace

void Report(std::string_view name, double value, double budget) {
    Announce(name, value, [budget](double figure) { return figure <= budget; });
}

void Report(std::string_view name, double value, AtLeast budget) {
    Announce(name, value, [budget](double figure) { return figure >= budget.least; });
}

void Report(std::string_view name, int value, int budget) {
    fmt::print("{} {}\n", name, value);
    std::fflush(stdout);
    Judge(name, value <= budget);
}

double Percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(samples.size())));
    return samples.at(std::max<size_t>(rank, 1) - 1);
}

double MillisecondsSinceProcessStart() {
    // The start time is the 22nd field, in clock ticks since boot; the name before it may hold spaces and brackets.
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), {});
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i) fields >> field;
    unsigned long long startTicks = 0;
    fields >> startTicks;
    if (!fields) throw std::runtime_error("the start of the process is unknown");
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
            static_cast<double>(startTicks) / ticksPerSecond) *
           1e3;
}

double ResidentMegabytes() {
    std::ifstream file("/proc/self/statm");
    long pages = 0, resident = 0;
    file >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace mt::bench

int main() try {
    const auto start = std::chrono::steady_clock::now();
    // First, so that the start is a cold one.
    mt::bench::MeasurePlay();
    mt::bench::MeasureSave();
    mt::bench::MeasureServer();
    mt::bench::Report("peak_rss_mb", mt::bench::PeakResidentMegabytes(), 300.0);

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
