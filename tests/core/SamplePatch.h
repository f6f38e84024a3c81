/*
 * Builds small binary patches in memory: a header of four numbers, then the control, diff and
 * extra blocks, either raw or compressed one by one with bzip2.
 */
#pragma once

#include <bzlib.h>

#include "core/patch/PatchFormat.h"

namespace mt::test {

inline Bytes Numbers(std::initializer_list<int64_t> numbers) {
    Bytes bytes;
    for (const int64_t number : numbers) PatchFormat::AppendNumber(bytes, number);
    return bytes;
}

inline Bytes Compressed(Bytes plain) {
    plain.reserve(1); // The library refuses a null pointer even for no bytes.
    // bzip2 may need 1% more than the input plus 600 bytes. The division drops up to 99 bytes,
    // which the other 100 cover: 199 bytes give 101 + 700 = 801.
    Bytes packed(plain.size() / 100 * 101 + 700);
    auto size = static_cast<unsigned>(packed.size());
    BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(packed.data()), &size, reinterpret_cast<char*>(plain.data()),
                             static_cast<unsigned>(plain.size()), 1, 0, 0);
    packed.resize(size);
    return packed;
}

/// A patch put together by hand.
struct SamplePatch {
    int64_t newLength;
    Bytes control;
    Bytes diff;
    Bytes extra;

    Bytes Plain(int64_t signature = PatchFormat::PlainSignature) const {
        // The extra block's length is not in the header; it is whatever follows the other two.
        Bytes patch = Numbers({signature, std::ssize(control), std::ssize(diff), newLength});
        for (const Bytes* block : {&control, &diff, &extra}) patch.insert(patch.end(), block->begin(), block->end());
        return patch;
    }

    Bytes Packed() const {
        // Plain measures the blocks after compression, while newLength stays the unpacked size.
        return SamplePatch{newLength, Compressed(control), Compressed(diff), Compressed(extra)}.Plain(
            PatchFormat::CompressedSignature);
    }
};

} // namespace mt::test
