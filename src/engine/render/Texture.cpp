/*
 * Keeps a texture's pixels in one of three ways: as a bitmap, through a maker that makes them
 * again, or as a list of pastes. The last two drop the bitmap in `Uploaded`, and `GetBitmap` or
 * `Rows` brings back what is asked for. Each change raises one revision counter and stamps it on
 * the rows it touches, which is what `RowChangedSince` compares.
 */
#include "engine/render/Texture.h"

#include "engine/base/Resources.h"

namespace mt {

// Each number is rounded to 16 bits, high byte first: 0.5 becomes 32768, stored as 128 and 0.
Pixel FinePair(float first, float second) {
    const IVec2 steps(Vec2(Clamp01(first), Clamp01(second)) * 65535.0f + 0.5f);
    return {uint8_t(steps.x >> 8), uint8_t(steps.x), uint8_t(steps.y >> 8), uint8_t(steps.y)};
}

Texture::Texture(Bitmap bitmap, TextureOptions options) : _options(options) { Replace(std::move(bitmap)); }

Texture::Texture(Bitmap bitmap, Maker remake, TextureOptions options) : Texture(std::move(bitmap), options) {
    // Set only now, because `Replace`, called by the other constructor, clears it.
    _remake = std::move(remake);
}

Texture::Texture(IVec2 size, TextureOptions options) : _pastes(std::in_place), _size(size), _options(options) {
    if (size.x < 1 || size.y < 1) throw Error("a texture needs at least one pixel");
    _rowRevisions.assign(size.y, ++_revision);
}

TexturePtr Texture::Load(std::string_view path) {
    return Resources::Shared<Texture>(path, [](std::string_view name) {
        Maker make = [name = std::string(name)] {
            const auto svg = Resources::TryLoadText(name, ".svg");
            return svg ? Bitmap::FromSvg(*svg) : Bitmap::Decode(AsBytes(Resources::LoadText(name, ".png")));
        };
        Bitmap bitmap = make();
        return Texture(std::move(bitmap), std::move(make), {.repeat = true, .mipmaps = true});
    });
}

const Bitmap& Texture::GetBitmap() const {
    if (_bitmap.IsEmpty() && _pastes) {
        _bitmap = Composed(0, _size.y);
    } else if (_bitmap.IsEmpty()) {
        _bitmap = _remake();
        if (_bitmap.Size() != _size)
            throw Error("a texture came out {}x{} the second time", _bitmap.Size().x, _bitmap.Size().y);
    }
    return _bitmap;
}

std::span<const Pixel> Texture::Rows(int first, int end, Bitmap& scratch) const {
    if (first < 0 || end > _size.y || first >= end)
        throw Error("no rows {} to {} in a texture of {}", first, end, _size.y);
    const size_t width = size_t(_size.x);
    // With a maker the whole bitmap is made again and kept; only pastes are composed for just
    // these rows.
    if (!_bitmap.IsEmpty() || !_pastes)
        return std::span(GetBitmap().Pixels()).subspan(first * width, (end - first) * width);
    scratch = Composed(first, end);
    return scratch.Pixels();
}

Bitmap Texture::Composed(int first, int end) const {
    Bitmap rows({_size.x, end - first});
    // Pastes are replayed in order, so later ones land on top. One at row 100 goes to row 10 when
    // `first` is 90.
    for (const Pasted& pasted : *_pastes)
        if (pasted.corner.y < end && pasted.corner.y + pasted.bitmap.Size().y > first)
            rows.Paste(pasted.bitmap, pasted.corner - IVec2(0, first));
    return rows;
}

void Texture::Uploaded() const {
    if (_remake || _pastes) _bitmap = {};
}

void Texture::Paste(const Bitmap& source, IVec2 corner) {
    if (_pastes) {
        _pastes->push_back({source, corner});
    } else {
        // The pixels must be back before the maker goes, as nothing else could supply them
        // afterwards.
        GetBitmap();
        _remake = nullptr;
    }
    // A bitmap that is held must follow the list; an empty one is composed later with this paste
    // included.
    if (!_bitmap.IsEmpty()) _bitmap.Paste(source, corner);
    ++_revision;
    for (int row = std::max(corner.y, 0); row < std::min(corner.y + source.Size().y, Size().y); ++row)
        _rowRevisions[row] = _revision;
}

void Texture::Replace(Bitmap bitmap) {
    if (bitmap.IsEmpty()) throw Error("a texture needs at least one pixel");
    _bitmap = std::move(bitmap);
    _remake = nullptr;
    _pastes.reset();
    _size = _bitmap.Size();
    _rowRevisions.assign(Size().y, ++_revision);
}

void Read(const Json& json, TexturePtr& texture) {
    const std::string& path = json.AsText();
    if (!Resources::Exists(path, ".svg") && !Resources::Exists(path, ".png")) json.Fail("no picture " + path);
    texture = Texture::Load(path);
}

} // namespace mt
