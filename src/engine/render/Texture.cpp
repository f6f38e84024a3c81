#include "engine/render/Texture.h"

#include "engine/base/Resources.h"

namespace mt {

Pixel FinePair(float first, float second) {
    const IVec2 steps(Vec2(Clamp01(first), Clamp01(second)) * 65535.0f + 0.5f);
    return {uint8_t(steps.x >> 8), uint8_t(steps.x), uint8_t(steps.y >> 8), uint8_t(steps.y)};
}

Texture::Texture(Bitmap bitmap, TextureOptions options) : _options(options) { Replace(std::move(bitmap)); }

TexturePtr Texture::Load(std::string_view path) {
    return Resources::Shared<Texture>(path, [](std::string_view name) {
        const auto svg = Resources::TryLoadText(name, ".svg");
        return Texture(svg ? Bitmap::FromSvg(*svg) : Bitmap::Decode(AsBytes(Resources::LoadText(name, ".png"))),
                       {.repeat = true, .mipmaps = true});
    });
}

void Texture::Paste(const Bitmap& source, IVec2 corner) {
    _bitmap.Paste(source, corner);
    ++_revision;
    for (int row = std::max(corner.y, 0); row < std::min(corner.y + source.Size().y, Size().y); ++row)
        _rowRevisions[row] = _revision;
}

void Texture::Replace(Bitmap bitmap) {
    if (bitmap.IsEmpty()) throw Error("a texture needs at least one pixel");
    _bitmap = std::move(bitmap);
    _rowRevisions.assign(Size().y, ++_revision);
}

void Read(const Json& json, TexturePtr& texture) {
    const std::string& path = json.AsText();
    if (!Resources::Exists(path, ".svg") && !Resources::Exists(path, ".png")) json.Fail("no picture " + path);
    texture = Texture::Load(path);
}

} // namespace mt
