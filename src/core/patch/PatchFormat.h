/*
 * Holds the two patch signatures and the matching pair of functions that write and read a patch's
 * eight-byte numbers.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Bytes.h"

namespace mt::PatchFormat {

inline constexpr int64_t PlainSignature = 0x000042FB33D2A526;
inline constexpr int64_t CompressedSignature = 0x5056494B48524F56;

/// Numbers are little-endian magnitudes with the sign in the top bit.
inline constexpr size_t NumberSize = 8;
inline constexpr uint64_t SignBit = uint64_t{1} << 63;

inline void AppendNumber(Bytes& bytes, int64_t number) {
    // This is not two's complement: -2 becomes 02 00 00 00 00 00 00 80, so copying the bytes
    // straight into an int64_t would misread negative numbers.
    const uint64_t bits = number < 0 ? static_cast<uint64_t>(-number) | SignBit : static_cast<uint64_t>(number);
    for (size_t i = 0; i < NumberSize; ++i) bytes.push_back(static_cast<uint8_t>(bits >> 8 * i));
}

// The view must hold at least NumberSize bytes; anything after them is ignored.
inline int64_t ReadNumber(ByteView bytes) {
    uint64_t bits = 0;
    for (size_t i = 0; i < NumberSize; ++i) bits |= uint64_t{bytes[i]} << 8 * i;
    const auto magnitude = static_cast<int64_t>(bits & ~SignBit);
    return bits & SignBit ? -magnitude : magnitude;
}

} // namespace mt::PatchFormat
