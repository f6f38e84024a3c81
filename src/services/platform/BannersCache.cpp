#include "services/platform/BannersCache.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "services/utility/FilesIOExtensions.h"

namespace mt {
namespace {

constexpr size_t LongestSide = 4096;

/// With no dot or slash left in it, the name cannot lead out of the folder.
std::filesystem::path FileOf(std::string_view url) {
    return DataFolder::Path() / "Promo/banners" / (FilesIOExtensions::ClearNameImg(std::string(url)) + ".png");
}

/// Read from the header, since a small file can unpack to gigabytes.
bool HasModestSize(ByteView file) {
    const auto number = [&](size_t at, size_t length) {
        if (at + length > file.size()) throw Error("the picture is cut short");
        size_t value = 0;
        for (const uint8_t byte : file.subspan(at, length)) value = value << 8 | byte;
        return value;
    };
    if (AsText(file).starts_with("\x89PNG"))
        return AsText(file).find("IHDR") == 12 && std::max(number(16, 4), number(20, 4)) <= LongestSide;
    // A JPEG file is a chain of segments; those from 0xC0 to 0xC2 give the size.
    for (size_t at = 2; number(at, 1) == 0xFF; at += 2 + number(at + 2, 2)) {
        const size_t kind = number(at + 1, 1);
        if (kind >= 0xC0 && kind <= 0xC2) return std::max(number(at + 5, 2), number(at + 7, 2)) <= LongestSide;
        if (kind != 0xC4 && kind != 0xDB && kind != 0xDD && kind != 0xFE && kind >> 4 != 0xE) break;
    }
    return false;
}

} // namespace

std::optional<Bitmap> BannersCache::Load(std::string_view url) {
    const auto file = Files::Read(FileOf(url));
    return file ? std::optional(Bitmap::Decode(*file)) : std::nullopt;
}

Bitmap BannersCache::Store(std::string_view url, ByteView file) {
    if (!HasModestSize(file)) throw Error("not a picture of at most {} pixels a side", LongestSide);
    Bitmap picture = Bitmap::Decode(file);
    Files::Replace(FileOf(url), picture.EncodePng());
    return picture;
}

} // namespace mt
