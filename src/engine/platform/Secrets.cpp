/*
 * Wraps libsodium for random bytes, digests and authenticated encryption. A sealed value carries
 * its own nonce in front, so the key is all that `Unseal` needs besides it.
 */
#include "engine/platform/Secrets.h"

#include <sodium.h>

#include "engine/base/Error.h"

namespace mt::Secrets {
namespace {

static_assert(KeySize == crypto_secretbox_KEYBYTES);
constexpr size_t NonceSize = crypto_secretbox_NONCEBYTES;
constexpr size_t Overhead = NonceSize + crypto_secretbox_MACBYTES;

// `sodium_init` may be called again and again: it gives 1 when the library is already set up, and
// only a negative result is a failure.
void Prepare() {
    if (sodium_init() < 0) throw Error("the system offers no source of randomness");
}

std::string Hex(ByteView bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

} // namespace

Bytes RandomBytes(size_t count) {
    Prepare();
    Bytes bytes(count);
    if (count > 0) randombytes_buf(bytes.data(), count);
    return bytes;
}

std::string RandomHex(size_t byteCount) { return Hex(RandomBytes(byteCount)); }

Bytes Digest(std::string_view secret) {
    Prepare();
    Bytes digest(32);
    crypto_generichash(digest.data(), digest.size(), AsBytes(secret).data(), secret.size(), nullptr, 0);
    return digest;
}

std::string ShortId(std::string_view secret) { return Hex(Digest(secret)).substr(0, 12); }

Bytes Seal(ByteView plain, ByteView key) {
    if (key.size() != KeySize) throw Error("a key has {} bytes, not {}", KeySize, key.size());
    // The nonce is random for each call, so sealing the same bytes twice gives different results.
    // The resize below keeps it at the front. With a nonce of 24 bytes and a tag of 16, 5 plain
    // bytes become 45.
    Bytes sealed = RandomBytes(NonceSize);
    sealed.resize(Overhead + plain.size());
    crypto_secretbox_easy(sealed.data() + NonceSize, plain.data(), plain.size(), sealed.data(), key.data());
    return sealed;
}

std::optional<Bytes> Unseal(ByteView sealed, ByteView key) {
    Prepare();
    // The length is checked first, because `sealed.size() - Overhead` would wrap round to a huge
    // size for shorter input.
    if (key.size() != KeySize || sealed.size() < Overhead) return std::nullopt;
    Bytes plain(sealed.size() - Overhead);
    const ByteView box = sealed.subspan(NonceSize);
    if (crypto_secretbox_open_easy(plain.data(), box.data(), box.size(), sealed.data(), key.data()) != 0)
        return std::nullopt;
    return plain;
}

} // namespace mt::Secrets
