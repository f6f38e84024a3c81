#include "engine/ui/Atlas.h"

#include <bit>

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/platform/Screen.h"

namespace mt {
namespace {

/// Half as tall as wide: the interface of a window of 1280x720 fills about one. A page keeps in main memory only what
/// was packed on it; the graphics card holds the whole.
constexpr IVec2 PageSize(2048, 1024);
/// Larger renditions get textures of their own.
constexpr IVec2 LargestPacked(1024, 512);
/// The longer side of a sharp sprite's rendition, however large it is drawn.
constexpr int SharpSide = 2048;
/// The longer side of a soft sprite's rendition, however large it is drawn: a screen-wide gradient needs no more.
constexpr int SoftSide = 256;
/// A sprite that keeps changing its size is rasterised at powers of two once it has this many renditions.
constexpr size_t ExactRenditions = 8;

int64_t AreaOf(IVec2 size) { return int64_t{size.x} * size.y; }

} // namespace

Atlas& Atlas::Shared() {
    static Global<Atlas> atlas;
    return *atlas;
}

Patch Atlas::White() {
    if (!_white.texture) _white = Pack(Bitmap({1, 1}, Pixel::From(Color::White)), true);
    return _white;
}

int Atlas::WidthFor(const SpritePtr& sprite, float scale, const std::vector<Rendition>& renditions, bool alone) const {
    const Vec2 size = sprite->Size();
    const int side = sprite->IsSoft() ? SoftSide : SharpSide;
    const int widest = std::max(FloorToInt(float(side) * size.x / std::max(size.x, size.y)), 1);
    const int width = std::clamp(RoundToInt(size.x * scale), 1, widest);
    const bool known = std::ranges::any_of(renditions, Matches(width, alone));
    return known || renditions.size() < ExactRenditions ? width : std::min(int(std::bit_ceil(unsigned(width))), widest);
}

void Atlas::Foresee(const SpritePtr& sprite, float scale, bool alone) {
    if (sprite->GetTexture()) return;
    const std::vector<Rendition>& renditions = _pictures[sprite];
    const int width = WidthFor(sprite, scale, renditions, alone);
    if (std::ranges::any_of(renditions, Matches(width, alone))) return;
    Foresight& foreseen = _foreseen[{sprite, width, alone}];
    if (foreseen.work) return;
    // As urgent as the main thread's work: the first picture waits for it.
    foreseen.work = std::make_unique<Worker<Bitmap>>(
        [svg = sprite->Svg(), width](std::stop_token) {
            return Bitmap::FromSvg(svg, {width, 0});
        },
        WorkerPriority::Main);
}

Patch Atlas::Picture(const SpritePtr& sprite, float scale, bool alone) {
    if (const TexturePtr& texture = sprite->GetTexture()) return {.texture = texture, .size = texture->Size()};

    std::vector<Rendition>& renditions = _pictures[sprite];
    const int width = WidthFor(sprite, scale, renditions, alone);
    const auto known = std::ranges::find_if(renditions, Matches(width, alone));
    if (known != renditions.end()) return known->patch;

    Bitmap bitmap({1, 1});
    bool rasterised = false;
    if (const auto foreseen = _foreseen.find({sprite, width, alone}); foreseen != _foreseen.end()) {
        const std::unique_ptr<Worker<Bitmap>> work = std::move(foreseen->second.work);
        _foreseen.erase(foreseen);
        Guarded([&] { bitmap = work->Take(), rasterised = true; });
    } else {
        Guarded([&] { bitmap = Bitmap::FromSvg(sprite->Svg(), {width, 0}), rasterised = true; });
    }
    Patch patch{.size = bitmap.Size()};
    if (alone || patch.size.x > LargestPacked.x || patch.size.y > LargestPacked.y) {
        _pixelsInUse += AreaOf(patch.size);
        // A picture of its own can be rasterised again, so that it need not stay in main memory once it is drawn.
        patch.texture = rasterised ? std::make_shared<Texture>(std::move(bitmap),
                                                               [sprite, width] {
                                                                   return Bitmap::FromSvg(sprite->Svg(), {width, 0});
                                                               })
                                   : std::make_shared<Texture>(std::move(bitmap));
    } else {
        patch = Pack(bitmap, true);
    }
    renditions.push_back({width, alone, patch});
    return patch;
}

const Patch& Atlas::Glyph(FontWeight weight, unsigned glyph, float pixelSize, int shift, float outline) {
    // Sizes are told apart to a quarter of a pixel.
    const auto size = uint64_t(std::lround(std::clamp(pixelSize, 1.0f, 640.0f) * 4));
    const auto rim = uint64_t(std::lround(std::clamp(outline, 0.0f, 60.0f) * 4));
    const uint64_t key = uint64_t{glyph} << 32 | size << 16 | rim << 8 | uint64_t(shift) << 4 | uint64_t(weight);
    if (const auto known = _glyphs.find(key); known != _glyphs.end()) return known->second;

    const Font::Coverage coverage =
        Font::Of(weight).Rasterize(glyph, float(size) / 4, float(shift) / GlyphShifts, float(rim) / 4);
    Patch patch;
    if (!coverage.pixels.empty()) {
        Bitmap bitmap(coverage.size);
        std::ranges::transform(coverage.pixels, bitmap.Pixels().begin(), [](uint8_t alpha) {
            return Pixel{255, 255, 255, alpha};
        });
        patch = Pack(bitmap, false);
        patch.bearing = coverage.bearing;
    }
    return _glyphs[key] = patch;
}

void Atlas::Trim() {
    const int64_t budget = std::max(6 * AreaOf(PageSize), 6 * AreaOf(Screen::Size()));
    for (auto foreseen = _foreseen.begin(); foreseen != _foreseen.end();)
        foreseen = std::exchange(foreseen->second.trimmed, true) ? _foreseen.erase(foreseen) : std::next(foreseen);
    if (_screenSize == Screen::Size() && _pixelsInUse <= budget) return;
    auto foreseen = std::move(_foreseen);
    *this = {};
    _foreseen = std::move(foreseen);
    _screenSize = Screen::Size();
}

Patch Atlas::Pack(const Bitmap& bitmap, bool repeatEdges) {
    // A margin of one pixel keeps the neighbours out of the filter's reach.
    const IVec2 size = bitmap.Size();
    Shelf& shelf = ShelfFor(size + 2);
    const IVec2 corner = shelf.next + 1;
    shelf.next.x += size.x + 2;

    if (repeatEdges) {
        Bitmap framed(size + 2);
        for (int y = 0; y < size.y + 2; ++y)
            for (int x = 0; x < size.x + 2; ++x)
                framed.At(x, y) = bitmap.At(std::clamp(x - 1, 0, size.x - 1), std::clamp(y - 1, 0, size.y - 1));
        shelf.page->Paste(framed, corner - 1);
    } else {
        shelf.page->Paste(bitmap, corner);
    }
    const Vec2 low = Vec2(corner) / Vec2(PageSize), high = Vec2(corner + size) / Vec2(PageSize);
    return {shelf.page, {low.x, high.y}, {high.x, low.y}, size};
}

Atlas::Shelf& Atlas::ShelfFor(IVec2 size) {
    for (Shelf& shelf : _shelves) {
        const bool snug = shelf.height >= size.y && shelf.height <= size.y * 3 / 2 + 8;
        if (snug && shelf.next.x + size.x <= PageSize.x) return shelf;
    }
    Shelf shelf{.height = (size.y + 7) / 8 * 8};
    if (!_shelves.empty()) {
        shelf.page = _shelves.back().page;
        shelf.next.y = _shelves.back().next.y + _shelves.back().height;
    }
    if (!shelf.page || shelf.next.y + shelf.height > PageSize.y) {
        shelf.page = std::make_shared<Texture>(PageSize);
        shelf.next.y = 0;
        _pixelsInUse += AreaOf(PageSize);
    }
    return _shelves.emplace_back(shelf);
}

} // namespace mt
