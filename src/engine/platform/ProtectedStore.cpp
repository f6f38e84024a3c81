/*
 * Keeps each value in a file of its own, sealed with one key that lies in the same folder. `Set`
 * makes the key when it is missing, while `Get` only reads it and reports what it cannot open as
 * absent.
 */
#include "engine/platform/ProtectedStore.h"

#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Secrets.h"

namespace mt::ProtectedStore {
namespace {

std::filesystem::path KeyFile() { return DataFolder::Path() / "protected" / "key"; }

// The file is named by 12 hexadecimal digits of the name's digest, so any characters may stand in
// a name, and none can land on the file `key`.
std::filesystem::path FileOf(std::string_view name) {
    return DataFolder::Path() / "protected" / Secrets::ShortId(name);
}

Bytes ReadOrMakeKey() {
    Bytes key = Files::Read(KeyFile()).value_or(Bytes());
    // A key of the wrong length is replaced as well, after which values sealed with an earlier key
    // no longer open. The new key is on the disk before anything is sealed with it.
    if (key.size() != Secrets::KeySize) {
        key = Secrets::RandomBytes(Secrets::KeySize);
        Files::Replace(KeyFile(), key);
    }
    return key;
}

} // namespace

std::optional<std::string> Get(std::string_view name) {
    try {
        const auto sealed = Files::Read(FileOf(name));
        if (!sealed) return std::nullopt;
        // A missing key becomes empty bytes, which `Unseal` turns down for their length, so it is
        // logged as damage.
        if (const auto plain = Secrets::Unseal(*sealed, Files::Read(KeyFile()).value_or(Bytes())))
            return std::string(AsText(*plain));
        Log::Error("The protected value {} is damaged", name);
    } catch (const FileError& error) {
        Log::Error("The protected value {} cannot be read: {}", name, error.what());
    }
    return std::nullopt;
}

void Set(std::string_view name, std::string_view value) {
    Files::Replace(FileOf(name), Secrets::Seal(AsBytes(value), ReadOrMakeKey()));
}

void Remove(std::string_view name) { Files::Remove(FileOf(name)); }

} // namespace mt::ProtectedStore
