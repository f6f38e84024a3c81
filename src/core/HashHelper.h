#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Bytes.h"

/// The 32-bit hash behind module keys, item ids and checksums. Saves and the server depend on every bit of it.
namespace mt::HashHelper {

int32_t ComputeHash(ByteView data);
/// The bytes from `offset` up to, but not including, the index `end`.
int32_t ComputeHash(ByteView data, size_t offset, size_t end);
/// Hashes the text as big-endian UTF-16.
int32_t ComputeHash(std::string_view text);

} // namespace mt::HashHelper
