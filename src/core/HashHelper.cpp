/*
 * Computes 32-bit hashes of bytes and of text, each by feeding a `Hasher` and mixing at the end.
 * Text goes in as UTF-16 code units, high byte first, so "A" is hashed as the bytes 00 41 and
 * differs from the same letter passed as a `ByteView`.
 */
#include "core/HashHelper.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace mt {
namespace {

/// FNV-1a with a final mix.
class Hasher {
public:
    void AddByte(uint8_t byte) { _hash = (_hash ^ byte) * 0x01000193; }

    void AddUtf16(char32_t character) {
        if (character < 0x10000) return AddCodeUnit(character);
        // Splits a character into a surrogate pair: 0x1F600 becomes 0xD83D and 0xDE00. The low
        // half needs no subtraction, since 0x10000 does not touch the lowest ten bits.
        AddCodeUnit(0xD800 + ((character - 0x10000) >> 10));
        AddCodeUnit(0xDC00 + (character & 0x3FF));
    }

    int32_t Finish() const {
        uint32_t hash = _hash;
        hash += hash << 13;
        hash ^= ShiftKeepingSign(hash, 7);
        hash += hash << 3;
        hash ^= ShiftKeepingSign(hash, 17);
        hash += hash << 5;
        return static_cast<int32_t>(hash);
    }

private:
    // Copies of the top bit fill the gap: 0x80000000 shifted by 7 gives 0xFF000000, where an
    // unsigned shift would give 0x01000000. Changing this changes the hashes.
    static uint32_t ShiftKeepingSign(uint32_t bits, int count) {
        return static_cast<uint32_t>(static_cast<int32_t>(bits) >> count);
    }

    void AddCodeUnit(uint32_t unit) {
        AddByte(static_cast<uint8_t>(unit >> 8));
        AddByte(static_cast<uint8_t>(unit));
    }

    uint32_t _hash = 0x811C9DC5;
};

} // namespace

int32_t HashHelper::ComputeHash(ByteView data) {
    Hasher hasher;
    for (const uint8_t byte : data) hasher.AddByte(byte);
    return hasher.Finish();
}

int32_t HashHelper::ComputeHash(ByteView data, size_t offset, size_t end) {
    // `end` is exclusive. An empty or reversed range hashes like no data at all, even beyond the
    // end of `data`, because this test comes before the bounds check.
    if (offset >= end) return ComputeHash(ByteView());
    if (end > data.size()) throw Error("cannot hash up to byte {} of {}", end, data.size());
    return ComputeHash(data.subspan(offset, end - offset));
}

int32_t HashHelper::ComputeHash(std::string_view text) {
    Hasher hasher;
    // Ids are ASCII, and hashing one in place is quicker than looking it up in a cache would be.
    if (std::ranges::all_of(AsBytes(text), [](uint8_t byte) { return byte < 0x80; }))
        for (const uint8_t byte : AsBytes(text)) hasher.AddUtf16(byte);
    else
        for (const char32_t character : DecodeUtf8(text)) hasher.AddUtf16(character);
    return hasher.Finish();
}

} // namespace mt
