#include <algorithm>
#include <bit>
#include <concepts>
#include <cstring>
#include <span>
#include <utility>

#include <divsufsort.h>

#include "core/patch/BinaryPatchUtility.h"
#include "core/patch/PatchFormat.h"

namespace mt {
namespace {

using PatchFormat::AppendNumber;

/// A stretch of the new data that is also found in the old.
struct Match {
    int64_t newStart = 0;
    int64_t oldStart = 0;
    int64_t length = 0;
};

/// How many bytes the two hold alike, up to `limit`: from their start on, or from there downwards when `backward`.
inline int64_t AgreeingRun(const uint8_t* a, const uint8_t* b, int64_t limit, bool backward = false) {
    // Most stretches end within a few bytes. Past those, a word at a time: the first byte to differ is the lowest going
    // up in memory, and the highest going down.
    static_assert(std::endian::native == std::endian::little);
    constexpr int64_t word = sizeof(uint64_t);
    const int64_t step = backward ? -1 : 1;
    int64_t run = 0;
    for (; run < std::min(limit, word); ++run)
        if (a[run * step] != b[run * step]) return run;
    for (; run + word <= limit; run += word) {
        uint64_t x = 0, y = 0;
        std::memcpy(&x, backward ? a - run - (word - 1) : a + run, word);
        std::memcpy(&y, backward ? b - run - (word - 1) : b + run, word);
        if (x != y) return run + (backward ? std::countl_zero(x ^ y) : std::countr_zero(x ^ y)) / 8;
    }
    while (run < limit && a[run * step] == b[run * step]) ++run;
    return run;
}

static_assert(std::same_as<saidx_t, int32_t>, "the sorted suffixes are kept as 32-bit offsets");

/// Where the longest stretch at the start of `wanted` is found in the data, whose suffixes `starts` holds in ascending
/// order, the empty one first.
Match LongestMatch(ByteView data, std::span<const int32_t> starts, ByteView wanted, int64_t newStart) {
    size_t start = 0;
    size_t end = data.size();
    while (end - start >= 2) {
        const size_t middle = start + (end - start) / 2;
        const ByteView suffix = data.subspan(starts[middle]);
        const bool before = std::memcmp(suffix.data(), wanted.data(), std::min(suffix.size(), wanted.size())) < 0;
        (before ? start : end) = middle;
    }
    const auto matchAt = [&](size_t index) {
        const ByteView suffix = data.subspan(starts[index]);
        const auto length = static_cast<int64_t>(std::min(suffix.size(), wanted.size()));
        return Match{newStart, starts[index], AgreeingRun(wanted.data(), suffix.data(), length)};
    };
    const Match first = matchAt(start);
    const Match second = matchAt(end);
    return first.length > second.length ? first : second;
}

/// Cuts the new data into runs. A run follows the old data at one offset for as long as the two mostly agree, and ends
/// with the bytes that are wholly new.
class PatchMaker {
public:
    PatchMaker(ByteView oldData, std::span<const int32_t> suffixes, ByteView newData)
        : _old(oldData), _new(newData), _suffixes(suffixes) {}

    Bytes Make() {
        Match match;
        while (match.newStart < std::ssize(_new))
            if (FindNextMatch(match)) EndRun(match);

        Bytes patch;
        for (const int64_t number :
             {PatchFormat::PlainSignature, std::ssize(_control), std::ssize(_diff), std::ssize(_new)})
            AppendNumber(patch, number);
        for (const Bytes* block : {&_control, &_diff, &_extra}) patch.insert(patch.end(), block->begin(), block->end());
        return patch;
    }

private:
    /// A match has to beat the current offset by more bytes than this to be worth a run of its own.
    static constexpr int64_t SwitchingCost = 8;

    /// Moves on from a match to the next that the current offset explains fully, or that is clearly better than that
    /// offset. Tells whether the run ends there, as it also does at the end of the data.
    bool FindNextMatch(Match& match) const {
        int64_t scan = match.newStart + match.length;
        int64_t scoredUpTo = scan;
        int64_t score = 0;
        for (; scan < std::ssize(_new); ++scan) {
            match = LongestMatch(_old, _suffixes, _new.subspan(scan), scan);
            if (scoredUpTo < scan + match.length) {
                score += AgreeingBytes(scoredUpTo, scan + match.length);
                scoredUpTo = scan + match.length;
            }
            if (match.length == score && match.length != 0) return false;
            if (match.length > score + SwitchingCost) return true;
            score -= Agrees(scan, scan + _offset);
        }
        match.newStart = scan;
        return true;
    }

    void EndRun(const Match& next) {
        const int64_t gap = next.newStart - _runNewStart;
        int64_t forward = BestExtension(_runNewStart, _runOldStart, 1, std::min(gap, std::ssize(_old) - _runOldStart));
        int64_t backward = next.newStart < std::ssize(_new)
                               ? BestExtension(next.newStart - 1, next.oldStart - 1, -1, std::min(gap, next.oldStart))
                               : 0;
        if (const int64_t overlap = forward + backward - gap; overlap > 0) {
            const int64_t kept = BestSplit(next.newStart - backward, overlap, next);
            forward += kept - overlap;
            backward -= kept;
        }

        const size_t diffStart = _diff.size();
        _diff.resize(diffStart + forward);
        uint8_t* const diff = _diff.data() + diffStart;
        const uint8_t* const newBytes = _new.data() + _runNewStart;
        const uint8_t* const oldBytes = _old.data() + _runOldStart;
        for (int64_t i = 0; i < forward; ++i) diff[i] = static_cast<uint8_t>(newBytes[i] - oldBytes[i]);
        const ByteView added = _new.subspan(_runNewStart + forward, gap - forward - backward);
        _extra.insert(_extra.end(), added.begin(), added.end());
        AppendNumber(_control, forward);
        AppendNumber(_control, std::ssize(added));
        AppendNumber(_control, (next.oldStart - backward) - (_runOldStart + forward));

        _runNewStart = next.newStart - backward;
        _runOldStart = next.oldStart - backward;
        _offset = next.oldStart - next.newStart;
    }

    /// How far to walk both data so that agreeing bytes outnumber the others the most.
    int64_t BestExtension(int64_t newStart, int64_t oldStart, int direction, int64_t limit) const {
        // As `BestPrefix` with a gain of one for each agreeing byte and minus one for each other, a stretch of agreeing
        // bytes at a time: the total only grows along one.
        const bool backward = direction < 0;
        int64_t bestLength = 0;
        for (int64_t i = 0, total = 0, best = 0; i < limit;) {
            const int64_t offset = i * direction;
            const int64_t run = AgreeingRun(&_new[newStart + offset], &_old[oldStart + offset], limit - i, backward);
            i += run;
            total += run;
            if (total > best) {
                best = total;
                bestLength = i;
            }
            if (i < limit) {
                --total;
                ++i;
            }
        }
        return bestLength;
    }

    /// How many of the bytes that both this run and the next could take should stay with this one.
    int64_t BestSplit(int64_t newStart, int64_t overlap, const Match& next) const {
        return BestPrefix(overlap, [&](int64_t i) {
            const int64_t at = newStart + i;
            return Agrees(at, at + _offset) - Agrees(at, at + next.oldStart - next.newStart);
        });
    }

    /// The length of the shortest prefix with the highest total gain.
    template <class Gain>
    static int64_t BestPrefix(int64_t limit, Gain gainAt) {
        int64_t bestLength = 0;
        for (int64_t i = 0, total = 0, best = 0; i < limit; ++i) {
            total += gainAt(i);
            if (total > best) {
                best = total;
                bestLength = i + 1;
            }
        }
        return bestLength;
    }

    /// How many of the new data's bytes from `from` to `to` agree with the old data at the current offset.
    int64_t AgreeingBytes(int64_t from, int64_t to) const {
        const int64_t end = std::min(to, std::ssize(_old) - _offset);
        if (end <= from) return 0;
        const uint8_t* const newBytes = _new.data() + from;
        const uint8_t* const oldBytes = _old.data() + (from + _offset);
        int64_t count = 0;
        for (int64_t i = 0; i < end - from; ++i) count += newBytes[i] == oldBytes[i];
        return count;
    }

    bool Agrees(int64_t newIndex, int64_t oldIndex) const {
        return oldIndex < std::ssize(_old) && _old[oldIndex] == _new[newIndex];
    }

    ByteView _old;
    ByteView _new;
    std::span<const int32_t> _suffixes;
    int64_t _runNewStart = 0;
    int64_t _runOldStart = 0;
    /// From the current run's place in the new data to its place in the old.
    int64_t _offset = 0;
    Bytes _control;
    Bytes _diff;
    Bytes _extra;
};

std::vector<int32_t> SortedSuffixes(ByteView data) {
    if (!std::in_range<saidx_t>(data.size())) throw PatchError("the old data is too large to patch");
    const auto size = static_cast<saidx_t>(data.size());
    std::vector<int32_t> starts(data.size() + 1, size);
    if (size > 0 && divsufsort(data.data(), &starts[1], size) != 0) throw PatchError("cannot sort the old data");
    return starts;
}

} // namespace

PatchSource::PatchSource(Bytes data) : _data(std::move(data)), _suffixes(SortedSuffixes(_data)) {}

Bytes PatchSource::PatchTo(ByteView newData) const { return PatchMaker(_data, _suffixes, newData).Make(); }

Bytes BinaryPatchUtility::Create(ByteView oldData, ByteView newData) {
    return PatchMaker(oldData, SortedSuffixes(oldData), newData).Make();
}

} // namespace mt
