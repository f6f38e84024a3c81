/*
 * Converts between encoded pictures and rows of RGBA pixels through SDL and SDL_image. Decoders
 * hand their surface to `Adopt`, which copies it into a `Bitmap`, and `EncodePng` lends the pixels
 * back to SDL to write them into memory.
 */
#include "engine/render/Bitmap.h"

#include <fstream>
#include <memory>

#include <SDL_image.h>

#include "engine/base/Error.h"

namespace mt {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

// The stream reads the caller's bytes in place, so they must outlive it.
Stream Open(ByteView bytes) {
    Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!stream) throw Error("cannot read the picture: {}", SDL_GetError());
    return stream;
}

// Takes ownership of the surface and frees it even when it throws. Null, a decoder's sign of
// failure, is accepted and becomes an error, so callers pass results on unchecked.
Bitmap Adopt(SDL_Surface* decoded) {
    const Surface source(decoded, SDL_FreeSurface);
    if (!source) throw Error("cannot read the picture: {}", SDL_GetError());
    const Surface rgba(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) throw Error("cannot read the picture: {}", SDL_GetError());
    Bitmap bitmap({rgba->w, rgba->h});
    // Copied row by row, since a surface's `pitch` may be larger than its width times four. The
    // width is tested because an empty bitmap has no pixel for `At` to refer to.
    for (int y = 0; y < rgba->h && rgba->w > 0; ++y)
        SDL_memcpy(&bitmap.At(0, y), static_cast<uint8_t*>(rgba->pixels) + ptrdiff_t(y) * rgba->pitch,
                   rgba->w * sizeof(Pixel));
    return bitmap;
}

} // namespace

// Negative sides become 0. The cast makes the product a `size_t`, so large sides do not overflow
// an `int`.
Bitmap::Bitmap(IVec2 size, Pixel fill) : _size(glm::max(size, 0)), _pixels(size_t(_size.x) * _size.y, fill) {}

Bitmap Bitmap::Decode(ByteView file) {
    const Stream stream = Open(file);
    // The tests put the stream back where it was, so the next test or the loader starts at the
    // first byte.
    if (IMG_isPNG(stream.get())) return Adopt(IMG_LoadPNG_RW(stream.get()));
    if (IMG_isJPG(stream.get())) return Adopt(IMG_LoadJPG_RW(stream.get()));
    throw Error("cannot read the picture: it is neither PNG nor JPEG");
}

Bitmap Bitmap::FromSvg(std::string_view text, IVec2 size) {
    // The temporary stream lives until the whole statement ends, and so outlasts the loading.
    return Adopt(IMG_LoadSizedSVG_RW(Open(AsBytes(text)).get(), size.x, size.y));
}

Bytes Bitmap::EncodePng() const {
    // The surface borrows `_pixels` without copying. SDL asks for a pointer that is not const, but
    // saving only reads through it.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(_pixels.data()), _size.x, _size.y, 32,
                                                             _size.x * int(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    Bytes file;
    // Only `write` is filled in. The 0 passed to `IMG_SavePNG_RW` keeps it from closing the sink,
    // which has no `close` to call.
    SDL_RWops sink{};
    sink.hidden.unknown.data1 = &file;
    sink.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        auto& bytes = *static_cast<Bytes*>(self->hidden.unknown.data1);
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size * count);
        return count;
    };
    if (!surface || IMG_SavePNG_RW(surface.get(), &sink, 0) != 0)
        throw Error("cannot encode the picture: {}", SDL_GetError());
    return file;
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    const Bytes bytes = EncodePng();
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // Flushed inside the condition, so that a failure to write out the buffer is seen here and not
    // lost in the destructor.
    if (!(stream << AsText(bytes)).flush()) throw Error("cannot write {}", file.string());
}

void Bitmap::Paste(const Bitmap& source, IVec2 corner) {
    // The overlap in this bitmap's coordinates. A 4 by 4 source pasted at (-1, 2) into 10 by 10
    // gives `first` (0, 2) and `end` (3, 6), so each row copies 3 pixels from source column 1.
    // With no overlap, nothing is copied.
    const IVec2 first = glm::max(corner, 0), end = glm::min(corner + source._size, _size);
    for (int y = first.y; y < end.y && first.x < end.x; ++y)
        std::copy_n(&source.At(first.x - corner.x, y - corner.y), end.x - first.x, &At(first.x, y));
}

} // namespace mt
