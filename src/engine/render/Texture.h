#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/Bitmap.h"

namespace mt {

class Json;

/// What a texture's pixels stand for.
enum class Texels {
    /// Shaders get them with the alpha multiplied in.
    Colors,
    /// Four unrelated channels, which shaders get as they are.
    Data,
    /// Two numbers in 0..1 of 16 bits each, made by `FinePair`, which shaders get as red and green.
    FinePairs,
};

Pixel FinePair(float first, float second);

struct TextureOptions {
    bool repeat = false;
    /// For pictures that are drawn much smaller than they are.
    bool mipmaps = false;
    Texels texels = Texels::Colors;
};

/// A bitmap that can be drawn with; (0, 0) is its top left corner and (1, 1) its bottom right. It lives in main memory,
/// and a renderer copies what has changed to the graphics card when it needs it. One that knows how to make its pixels
/// again lets go of them once they are on the graphics card, and makes them again if they are asked for.
class Texture {
public:
    /// Makes the same pixels each time.
    using Maker = std::function<Bitmap()>;

    explicit Texture(Bitmap bitmap, TextureOptions options = {});
    /// `remake` gives the same pixels as `bitmap`.
    Texture(Bitmap bitmap, Maker remake, TextureOptions options = {});
    /// Clear, to be pasted on. It keeps what is pasted, not the whole, and makes the pixels from that when they are
    /// asked for: a large page that fills slowly costs main memory only for what it shows.
    explicit Texture(IVec2 size, TextureOptions options = {});

    /// The shared texture of a .svg or .png resource. It repeats and has mipmaps.
    static std::shared_ptr<const Texture> Load(std::string_view path);

    IVec2 Size() const { return _size; }
    /// On the main thread, where the pixels are let go: they may have to be made again.
    const Bitmap& GetBitmap() const;
    const TextureOptions& Options() const { return _options; }
    /// Told by a renderer on the main thread once the graphics card has all of this revision.
    void Uploaded() const;
    /// Whether the pixels are in main memory now.
    bool HoldsPixels() const { return !_bitmap.IsEmpty(); }
    /// The pixels of rows `first` to `end`, row after row. When they are not in main memory they are made in
    /// `scratch`, and only those rows.
    std::span<const Pixel> Rows(int first, int end, Bitmap& scratch) const;

    /// Changes a part, as `Bitmap::Paste` does. From then on the pixels stay in main memory, unless the texture keeps
    /// its pastes.
    void Paste(const Bitmap& source, IVec2 corner);
    /// Changes everything, even the size. From then on the pixels stay in main memory.
    void Replace(Bitmap bitmap);

    /// Grows with every change.
    int Revision() const { return _revision; }
    /// Whether this row has changed since the texture had that revision.
    bool RowChangedSince(int row, int revision) const { return _rowRevisions[row] > revision; }

private:
    struct Pasted {
        Bitmap bitmap;
        IVec2 corner;
    };

    /// From the pastes alone.
    Bitmap Composed(int first, int end) const;

    mutable Bitmap _bitmap;
    Maker _remake;
    /// In order, while the texture keeps them rather than its pixels.
    std::optional<std::vector<Pasted>> _pastes;
    IVec2 _size;
    TextureOptions _options;
    int _revision = 0;
    std::vector<int> _rowRevisions;
};

using TexturePtr = std::shared_ptr<const Texture>;

/// By resource path.
void Read(const Json& json, TexturePtr& texture);

} // namespace mt
