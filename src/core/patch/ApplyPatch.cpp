/*
 * Rebuilds new data from old data and a patch. `Apply` reads four header numbers, cuts the rest
 * into control, diff and extra blocks, and expands them first if the signature says so. `Rebuild`
 * then follows the control block, which tells how many bytes to take from the other two and where
 * to go on in the old data. Lengths and positions are checked before use, and a bad one ends in
 * `PatchError`.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <utility>

#include <bzlib.h>

#include "core/patch/BinaryPatchUtility.h"
#include "core/patch/PatchFormat.h"

namespace mt {
namespace {

void Require(bool satisfied) {
    if (!satisfied) throw PatchError("Corrupt patch.");
}

/// Bytes that are consumed from the front.
class Block {
public:
    explicit Block(ByteView bytes) : _rest(bytes) {}

    ByteView Take(int64_t count) {
        Require(count >= 0);
        if (count > std::ssize(_rest)) throw PatchError("The patch ends early.");
        // Gives the first `count` bytes and keeps the others: taking 8 of 32 leaves 24.
        return std::exchange(_rest, _rest.subspan(count)).first(count);
    }

    int64_t TakeNumber() { return PatchFormat::ReadNumber(Take(PatchFormat::NumberSize)); }
    ByteView Rest() const { return _rest; }

private:
    ByteView _rest;
};

Bytes Expand(ByteView compressed) {
    // No bytes at all stand for an empty block; the decompressor would report them as input that
    // ran out.
    if (compressed.empty()) return {};
    Require(std::in_range<unsigned>(compressed.size()));

    bz_stream stream{};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) throw PatchError("cannot start the decompressor");
    // Frees the decompressor's memory on every way out, including the throws in the loop below.
    const std::unique_ptr<bz_stream, decltype(&BZ2_bzDecompressEnd)> closer(&stream, BZ2_bzDecompressEnd);
    stream.next_in = const_cast<char*>(AsText(compressed).data());
    stream.avail_in = static_cast<unsigned>(compressed.size());

    Bytes expanded;
    std::array<char, 16384> buffer{};
    for (int status = BZ_OK; status != BZ_STREAM_END;) {
        stream.next_out = buffer.data();
        stream.avail_out = buffer.size();
        status = BZ2_bzDecompress(&stream);
        // Stopping with room to spare, yet not at the end, means that the input ran out.
        Require(status == BZ_STREAM_END || (status == BZ_OK && stream.avail_out == 0));
        const ByteView piece = AsBytes({buffer.data(), buffer.size() - stream.avail_out});
        // Checked before the piece is added, so a small block that expands enormously is stopped
        // at the limit.
        Require(expanded.size() + piece.size() <= BinaryPatchUtility::MaxExpandedBlockSize);
        expanded.insert(expanded.end(), piece.begin(), piece.end());
    }
    return expanded;
}

// Keeps a position from going below zero or overflowing, given one that is not negative: from 10,
// a distance of -10 gives 0 and -11 throws.
int64_t Moved(int64_t position, int64_t distance) {
    Require(distance >= -position && distance <= std::numeric_limits<int64_t>::max() - position);
    return position + distance;
}

Bytes Rebuild(ByteView oldData, int64_t newLength, Block control, Block diff, Block extra) {
    // Grown only by bytes that the blocks really hold, whatever length the header claims.
    Bytes newData;
    // Adds bytes from a block without exceeding the new length; `Take` turns away a negative
    // count. The returned span is valid only until `newData` grows again.
    const auto append = [&](Block& block, int64_t count) {
        Require(count <= newLength - std::ssize(newData));
        const ByteView bytes = block.Take(count);
        newData.insert(newData.end(), bytes.begin(), bytes.end());
        return std::span(newData).last(bytes.size());
    };

    int64_t oldPosition = 0;
    // Each turn uses up three control numbers, so a patch whose steps add nothing still ends, by
    // running out of them.
    while (std::ssize(newData) < newLength) {
        const int64_t diffLength = control.TakeNumber();
        const int64_t extraLength = control.TakeNumber();
        const int64_t jump = control.TakeNumber();

        // Past the end of the old data, the differences stand as they are.
        const std::span<uint8_t> run = append(diff, diffLength);
        // With 10 old bytes, position 8 and a run of 5, this is 2 and the last three bytes stay
        // unchanged. From position 12 it is negative and the loop does not run.
        const int64_t covered = std::min(diffLength, std::ssize(oldData) - oldPosition);
        // The sum wraps at 256, which undoes the wrapping subtraction in `EndRun`: an old 250 and
        // a difference of 10 give 4.
        for (int64_t i = 0; i < covered; ++i) run[i] += oldData[oldPosition + i];
        append(extra, extraLength);
        oldPosition = Moved(Moved(oldPosition, diffLength), jump);
    }
    return newData;
}

} // namespace

Bytes BinaryPatchUtility::Apply(ByteView oldData, ByteView patch) {
    Block file(patch);
    const int64_t signature = file.TakeNumber();
    const int64_t controlLength = file.TakeNumber();
    const int64_t diffLength = file.TakeNumber();
    const int64_t newLength = file.TakeNumber();
    Require(signature == PatchFormat::PlainSignature || signature == PatchFormat::CompressedSignature);
    Require(controlLength >= 0 && diffLength >= 0 && newLength >= 0);
    // Subtracts instead of adding the two lengths, whose sum could overflow. This relies on the
    // check above that neither is negative.
    Require(diffLength <= std::ssize(file.Rest()) - controlLength);

    const ByteView control = file.Take(controlLength);
    const ByteView diff = file.Take(diffLength);
    const ByteView extra = file.Rest();
    if (signature == PatchFormat::PlainSignature)
        return Rebuild(oldData, newLength, Block(control), Block(diff), Block(extra));
    // The expanded blocks are temporaries that live until `Rebuild` returns, which matters because
    // a `Block` only views its bytes.
    return Rebuild(oldData, newLength, Block(Expand(control)), Block(Expand(diff)), Block(Expand(extra)));
}

} // namespace mt
