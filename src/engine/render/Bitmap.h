#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Math.h"

namespace mt {

/// A colour in four bytes. The alpha is straight, not multiplied in.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel From(Color color) {
        const auto byte = [](float value) { return static_cast<uint8_t>(std::lround(Clamp01(value) * 255)); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    Color ToColor() const { return Color{float(r), float(g), float(b), float(a)} * (1.0f / 255); }
    bool operator==(const Pixel&) const = default;
};

/// A picture in main memory, top row first.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(IVec2 size, Pixel fill = {});

    /// From the bytes of a PNG or JPEG file. Throws when they are neither.
    static Bitmap Decode(ByteView file);
    /// Scaled to fit `size`, keeping its proportions; a side of 0 is free. Throws when the text is not SVG.
    static Bitmap FromSvg(std::string_view text, IVec2 size = {});

    Bytes EncodePng() const;
    /// Makes the folder if need be.
    void SavePng(const std::filesystem::path& file) const;

    IVec2 Size() const { return _size; }
    bool IsEmpty() const { return _pixels.empty(); }
    Pixel& At(int x, int y) { return _pixels[size_t(y) * _size.x + x]; }
    const Pixel& At(int x, int y) const { return _pixels[size_t(y) * _size.x + x]; }
    std::span<Pixel> Pixels() { return _pixels; }
    std::span<const Pixel> Pixels() const { return _pixels; }

    /// Copies `source` in with its top left corner at `corner`. What falls outside is left out.
    void Paste(const Bitmap& source, IVec2 corner);

private:
    IVec2 _size;
    std::vector<Pixel> _pixels;
};

} // namespace mt
