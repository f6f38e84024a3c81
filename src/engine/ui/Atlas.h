#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/base/Worker.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/text/Font.h"

namespace mt {

/// Where a picture lies in a texture.
struct Patch {
    TexturePtr texture;
    Vec2 bottomLeft{0, 1};
    Vec2 topRight{1, 0};
    IVec2 size;
    /// For a glyph: from the pen to its top left corner.
    IVec2 bearing;

    /// The texture coordinates of a point given as fractions of the picture, from its bottom left.
    Vec2 At(Vec2 fraction) const { return bottomLeft + (topRight - bottomLeft) * fraction; }
};

/// Rasterises sprites and glyphs when they are first drawn and packs them together, so that a screen is one draw call.
class Atlas {
public:
    /// A glyph may start at this many places within a pixel.
    static constexpr int GlyphShifts = 3;

    static Atlas& Shared();

    Patch White();
    /// About `scale` pixels to a unit of the sprite. `alone` gives it a whole texture, as a material expects.
    Patch Picture(const SpritePtr& sprite, float scale, bool alone);
    /// Starts rasterising on a thread of its own the rendition that `Picture` will ask for with these arguments, so
    /// that the first frame does not wait for a large picture. One that is not asked for by the second `Trim` is
    /// dropped.
    void Foresee(const SpritePtr& sprite, float scale, bool alone);
    /// Renditions begun by `Foresee` that have been neither drawn nor dropped.
    size_t Foreseen() const { return _foreseen.size(); }
    /// Stays valid until `Trim`.
    const Patch& Glyph(FontWeight weight, unsigned glyph, float pixelSize, int shift, float outline);

    /// Between frames: starts afresh when the window has changed its size, or too much has piled up.
    void Trim();

private:
    struct Shelf {
        std::shared_ptr<Texture> page;
        IVec2 next;
        int height = 0;
    };
    struct Foresight {
        std::unique_ptr<Worker<Bitmap>> work;
        bool trimmed = false;
    };
    struct Rendition {
        int width = 0;
        bool alone = false;
        Patch patch;
    };
    static auto Matches(int width, bool alone) {
        return [=](const Rendition& r) { return r.width == width && r.alone == alone; };
    }

    /// The width of the rendition for a sprite drawn at about `scale` pixels to its unit.
    int WidthFor(const SpritePtr& sprite, float scale, const std::vector<Rendition>& renditions, bool alone) const;
    Patch Pack(const Bitmap& bitmap, bool repeatEdges);
    Shelf& ShelfFor(IVec2 size);

    std::vector<Shelf> _shelves;
    std::unordered_map<SpritePtr, std::vector<Rendition>> _pictures;
    std::unordered_map<uint64_t, Patch> _glyphs;
    std::map<std::tuple<SpritePtr, int, bool>, Foresight> _foreseen;
    Patch _white;
    int64_t _pixelsInUse = 0;
    IVec2 _screenSize;
};

} // namespace mt
