/*
 * Turns hex pairs parted by spaces into bytes; extra spaces are skipped, so long data can be set
 * in groups.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/base/Text.h"

namespace mt::test {

/// From "91 C0".
inline Bytes Hex(std::string_view text) {
    Bytes bytes;
    for (const std::string_view pair : Split(text, ' '))
        if (!pair.empty()) bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(pair), nullptr, 16)));
    return bytes;
}

} // namespace mt::test
