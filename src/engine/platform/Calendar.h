#pragma once

#include <cstdint>
#include <string>

namespace mt {

/// A moment of the Gregorian calendar in UTC, between the years 1 and 9999.
struct DateTime {
    static constexpr int64_t MillisecondsPerDay = 86'400'000;
    /// A tick is 100 ns.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    /// 1970-01-01 in milliseconds since the year 1.
    static constexpr int64_t UnixEpoch = 62'135'596'800'000;

    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    /// From milliseconds since 0001-01-01 00:00. What lies outside the calendar is clamped to its ends.
    static DateTime FromMilliseconds(int64_t milliseconds);
    /// By the device's wall clock.
    static DateTime Now();

    int64_t ToMilliseconds() const;
    /// "2019-07-28 20:26:40"
    std::string ToText() const;
    /// By a pattern of a language: "yyyy" "MM" "M" "dd" "d" the date, "HH" "H" the hour of 24, "hh" "h" of 12, "mm"
    /// the minute and "tt" AM or PM; anything else stands as it is. "M/d/yyyy h:mm tt" gives "7/28/2019 8:26 PM".
    std::string ToText(std::string_view pattern) const;

    /// The midnight that began this day.
    DateTime Date() const { return {year, month, day}; }
    int DaysInMonth() const;

    auto operator<=>(const DateTime&) const = default;
};

/// The device's wall clock in its own time zone: "2019-07-28 22:26:40".
std::string LocalTimeText();

} // namespace mt
