#include "server/FairUse.h"

#include <algorithm>
#include <utility>

namespace mt {
namespace {

/// Past this many addresses, those that have nothing left to remember are forgotten.
constexpr size_t RememberedAddresses = 4096;

template <class Map, class Done>
void Prune(Map& map, Done done) {
    if (map.size() >= RememberedAddresses) std::erase_if(map, [&](const auto& entry) { return done(entry.second); });
}

} // namespace

bool RequestRate::Allow(const std::string& address, SteadyTime now) {
    const auto refilled = [&](const Allowance& allowance) {
        const double seconds = std::chrono::duration<double>(now - allowance.updated).count();
        return std::min(_perSecond, allowance.left + seconds * _perSecond);
    };
    Prune(_allowances, [&](const Allowance& allowance) { return refilled(allowance) >= _perSecond; });
    const auto [found, fresh] = _allowances.try_emplace(address, Allowance{_perSecond, now});
    Allowance& allowance = found->second;
    allowance = {refilled(allowance), now};
    if (allowance.left < 1) return false;
    allowance.left -= 1;
    return true;
}

std::optional<int> NoticeLimit::Due(const std::string& address, SteadyTime now) {
    Prune(_told, [&](const Told& told) { return now - told.at >= Interval && told.since == 0; });
    const auto [found, fresh] = _told.try_emplace(address, Told{now});
    Told& told = found->second;
    if (fresh) return 0;
    if (now - told.at < Interval) {
        ++told.since;
        return std::nullopt;
    }
    return std::exchange(told, {now}).since;
}

} // namespace mt
