/*
 * Makes varied or damaged data for the tests by flipping, setting, inserting, erasing or copying
 * bytes at random places. All choices come from the caller's generator, so a fixed seed repeats
 * the same edits.
 */
#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Random.h"

namespace mt::test {

/// The bytes after a few random edits.
inline Bytes Mutated(Bytes bytes, Random& random) {
    // Values that mean much to the formats: long lengths, collections, signs.
    constexpr uint8_t potent[] = {0x00, 0x7F, 0x80, 0x9F, 0xC0, 0xC6, 0xCB, 0xD3, 0xDB, 0xDD, 0xDF, 0xFF};
    // An erase can empty the data, and then no place is left to edit.
    for (int edits = random.Range(1, 5); edits > 0 && !bytes.empty(); --edits) {
        const int size = static_cast<int>(bytes.size());
        const auto at = bytes.begin() + random.Range(0, size);
        // Cuts the stretch at the end of the data: from place 8 of 10, a length of 5 is cut to 2.
        const auto until = std::min(at - bytes.begin() + random.Range(1, 40), std::ssize(bytes)) + bytes.begin();
        switch (random.Range(0, 6)) {
            case 0: *at ^= 1 << random.Range(0, 8); break;
            case 1: *at = potent[random.Range(0, std::ssize(potent))]; break;
            case 2: *at = static_cast<uint8_t>(random.Next()); break;
            case 3: bytes.insert(at, static_cast<uint8_t>(random.Next())); break;
            case 4: bytes.erase(at, until); break;
            default: {
                // Copied first, because the insert may move the buffer and leave both iterators
                // dangling.
                const Bytes piece(at, until);
                bytes.insert(bytes.begin() + random.Range(0, size), piece.begin(), piece.end());
            }
        }
    }
    return bytes;
}

} // namespace mt::test
