#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

namespace mt {

/// Safe to use from any thread.
namespace Secrets {

inline constexpr size_t KeySize = 32;

/// Bytes that nobody can guess.
Bytes RandomBytes(size_t count);
/// As many such bytes, written as twice as many hexadecimal digits.
std::string RandomHex(size_t byteCount);

/// 32 bytes that stand for a random secret without giving it away. Not for passwords.
Bytes Digest(std::string_view secret);
/// 12 hexadecimal digits of the digest, to show or report in the secret's place.
std::string ShortId(std::string_view secret);

/// Encrypts and authenticates.
Bytes Seal(ByteView plain, ByteView key);
/// Nothing when the bytes were changed, or sealed with another key.
std::optional<Bytes> Unseal(ByteView sealed, ByteView key);

} // namespace Secrets
} // namespace mt
