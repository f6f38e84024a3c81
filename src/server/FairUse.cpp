#include "server/FairUse.h"

#include <algorithm>
#include <utility>

namespace mt {
namespace {

/// Past this many addresses, those that have nothing left to remember are forgotten.
constexpr size_t RememberedAddresses = 4096;

/// Looks through the map only when it has doubled since the last time, so that a flood of addresses costs no more
/// than a steady trickle.
template <class Map, class Done>
void Prune(Map& map, size_t& pruneAt, Done done) {
    if (map.size() < pruneAt) return;
    std::erase_if(map, [&](const auto& entry) { return done(entry.second); });
    pruneAt = std::max(RememberedAddresses, 2 * map.size());
}

} // namespace

bool RequestRate::Allow(const std::string& address, SteadyTime now) {
    const auto refilled = [&](const Allowance& allowance) {
        const double seconds = std::chrono::duration<double>(now - allowance.updated).count();
        return std::min(_perSecond, allowance.left + seconds * _perSecond);
    };
    Prune(_allowances, _pruneAt, [&](const Allowance& allowance) { return refilled(allowance) >= _perSecond; });
    const auto [found, fresh] = _allowances.try_emplace(address, Allowance{_perSecond, now});
    Allowance& allowance = found->second;
    allowance = {refilled(allowance), now};
    if (allowance.left < 1) return false;
    allowance.left -= 1;
    return true;
}

std::optional<int> NoticeLimit::Due(const std::string& address, SteadyTime now) {
    Prune(_told, _pruneAt, [&](const Told& told) { return now - told.at >= Interval; });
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
