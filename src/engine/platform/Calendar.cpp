/*
 * Turns a count of milliseconds since the start of year 1 into calendar fields and back, and
 * writes those fields as text. The date arithmetic is left to std::chrono, which counts its days
 * from 1970, so both directions pass through UnixEpoch. The present time is taken from Clock, so a
 * clock that is driven or frozen shows here too.
 */
#include "engine/platform/Calendar.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "engine/platform/Clock.h"

namespace mt {

namespace chrono = std::chrono;

DateTime DateTime::FromMilliseconds(int64_t milliseconds) {
    constexpr int64_t last = 3'652'059 * MillisecondsPerDay - 1;
    milliseconds = std::clamp<int64_t>(milliseconds, 0, last);
    // UnixEpoch is a whole 719,162 days, so dividing it loses nothing; dates before 1970 come out
    // as negative days.
    const chrono::days sinceUnixEpoch(milliseconds / MillisecondsPerDay - UnixEpoch / MillisecondsPerDay);
    const chrono::year_month_day date{chrono::sys_days(sinceUnixEpoch)};
    // Below 86,400,000, so it fits an int: 73,600,000 is 20 hours, 1226 % 60 = 26 minutes and
    // 73,600 % 60 = 40 seconds.
    const int time = int(milliseconds % MillisecondsPerDay);
    return {.year = int(date.year()),
            .month = int(unsigned(date.month())),
            .day = int(unsigned(date.day())),
            .hour = time / 3'600'000,
            .minute = time / 60'000 % 60,
            .second = time / 1000 % 60,
            .millisecond = time % 1000};
}

DateTime DateTime::Now() { return FromMilliseconds(UnixEpoch + Clock::UnixMilliseconds()); }

int64_t DateTime::ToMilliseconds() const {
    const chrono::sys_days date(chrono::year(year) / month / day);
    const int64_t seconds = (int64_t{hour} * 60 + minute) * 60 + second;
    return UnixEpoch + date.time_since_epoch().count() * MillisecondsPerDay + seconds * 1000 + millisecond;
}

std::string DateTime::ToText() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::string DateTime::ToText(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        const char letter = pattern.front();
        const size_t run = std::min(pattern.find_first_not_of(letter), pattern.size());
        // The run is a least width, not a cut: "M" gives 7 or 12, "MM" gives 07, and "yy" still
        // gives 2019.
        const auto number = [&](int value) { text += fmt::format("{:0{}}", value, std::min<size_t>(run, 4)); };
        const int twelve = hour % 12 == 0 ? 12 : hour % 12;
        switch (letter) {
            case 'y': number(year); break;
            case 'M': number(month); break;
            case 'd': number(day); break;
            case 'H': number(hour); break;
            case 'h': number(twelve); break;
            case 'm': number(minute); break;
            case 't': text += hour < 12 ? "AM" : "PM"; break;
            default: text.append(run, letter);
        }
        pattern.remove_prefix(run);
    }
    return text;
}

int DateTime::DaysInMonth() const { return int(unsigned((chrono::year(year) / month / chrono::last).day())); }

std::string LocalTimeText() {
    const int64_t now = Clock::UnixMilliseconds();
    const time_t seconds = now / 1000;
    tm local{};
    localtime_r(&seconds, &local);
    // The zone's offset, in seconds, is added first, so that fields meant for UTC read as local
    // time: 20:26:40 with 7200 gives 22:26:40.
    return DateTime::FromMilliseconds(DateTime::UnixEpoch + now + local.tm_gmtoff * 1000).ToText();
}

} // namespace mt
