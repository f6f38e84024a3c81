#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <unordered_map>

namespace mt {

using SteadyTime = std::chrono::steady_clock::time_point;

/// How many requests each address may make: a second's worth at once, and after that as many a second.
class RequestRate {
public:
    explicit RequestRate(int perSecond) : _perSecond(perSecond) {}

    /// Counts the request, unless the address has already made as many as it may.
    bool Allow(const std::string& address, SteadyTime now);

private:
    struct Allowance {
        double left;
        SteadyTime updated;
    };

    double _perSecond;
    std::unordered_map<std::string, Allowance> _allowances;
    size_t _pruneAt = 0;
};

/// Keeps the log of addresses that were turned away to a line a minute for each.
class NoticeLimit {
public:
    static constexpr auto Interval = std::chrono::minutes(1);

    /// When a line is due for this address, how many times it was turned away untold since the last one. Otherwise
    /// nothing, and this time is counted for the next line.
    std::optional<int> Due(const std::string& address, SteadyTime now);

private:
    struct Told {
        SteadyTime at;
        int since = 0;
    };

    std::unordered_map<std::string, Told> _told;
    size_t _pruneAt = 0;
};

} // namespace mt
