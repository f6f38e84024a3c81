/*
 * Loads one font face per weight through FreeType, measures its glyphs and renders them to 8-bit
 * coverage. Measures are fractions of the em, good for any size once multiplied by it, while
 * Rasterize works at one pixel size. The face's current size is shared state that Rasterize
 * changes as needed.
 */
#include "engine/ui/text/Font.h"

#include <array>
#include <unordered_map>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>

#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Names.h"

namespace mt {
namespace {

constexpr std::string_view FontFiles = "/usr/share/fonts/truetype/open-sans/OpenSans-";

/// FreeType counts in 64ths of a pixel.
FT_Pos ToFixed(float pixels) { return RoundToInt(pixels * 64); }

} // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    float pixelSize = 0;
    std::unordered_map<char32_t, Glyph> glyphs;

    ~Face() {
        // The stroker goes before the library it was made from, which then frees the face itself.
        // This also runs when the constructor throws halfway, with the later handles still null.
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }
};

Font& Font::Of(FontWeight weight) {
    static Global<std::array<std::unique_ptr<Font>, 4>> fonts;
    auto& font = (*fonts)[static_cast<size_t>(weight)];
    // Built on first use. If loading throws, the slot stays empty and the next call tries again.
    if (!font) font = std::make_unique<Font>(weight);
    return *font;
}

Font::Font(FontWeight weight) : _face(std::make_unique<Face>()) {
    const std::string file = fmt::format("{}{}.ttf", FontFiles, NameOf(weight));
    // FreeType returns nonzero for failure, so the first call that fails skips the rest.
    if (FT_Init_FreeType(&_face->library) || FT_Stroker_New(_face->library, &_face->stroker) ||
        FT_New_Face(_face->library, file.c_str(), 0, &_face->face))
        throw Error("cannot load the font {}", file);
}

Font::~Font() = default;

Font::Glyph Font::GlyphOf(char32_t code) {
    const auto [entry, isNew] = _face->glyphs.try_emplace(code);
    if (isNew) {
        // A character the font lacks gives index 0, the missing-glyph shape, and is cached like
        // the others.
        const FT_UInt index = FT_Get_Char_Index(_face->face, code);
        FT_Fixed advance = 0;
        FT_Get_Advance(_face->face, index, FT_LOAD_NO_SCALE, &advance);
        // In font units, an advance of 1024 in an em of 2048 gives 0.5, or 10 pixels at size 20.
        entry->second = {index, float(advance) / float(_face->face->units_per_EM)};
    }
    return entry->second;
}

// Takes glyph indices, as GlyphOf gives them, not character codes.
float Font::Kerning(unsigned left, unsigned right) const {
    FT_Vector kerning{};
    FT_Get_Kerning(_face->face, left, right, FT_KERNING_UNSCALED, &kerning);
    return float(kerning.x) / float(_face->face->units_per_EM);
}

Font::Coverage Font::Rasterize(unsigned index, float pixelSize, float shift, float outline) {
    const FT_Face face = _face->face;
    // At 72 dots per inch a point is a pixel. The size is set again only when it differs from the
    // last.
    if (std::exchange(_face->pixelSize, pixelSize) != pixelSize) FT_Set_Char_Size(face, 0, ToFixed(pixelSize), 72, 72);
    // Light hinting sharpens the horizontal strokes and leaves the widths as they were measured.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) return {};
    // Moves the shape by a part of a pixel before rendering: 0.25 becomes 16 of 64.
    FT_Outline_Translate(&face->glyph->outline, ToFixed(shift), 0);

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph)) return {};
    if (outline > 0) {
        FT_Stroker_Set(_face->stroker, ToFixed(outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Takes the outer border, so the result is the whole letter grown by the outline, not a
        // ring. The last argument frees the old glyph as it is replaced.
        FT_Glyph_StrokeBorder(&glyph, _face->stroker, false, true);
    }
    Coverage coverage;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto& drawn = *reinterpret_cast<FT_BitmapGlyph>(glyph);
        coverage.size = {drawn.bitmap.width, drawn.bitmap.rows};
        coverage.bearing = {drawn.left, drawn.top};
        for (int y = 0; y < coverage.size.y; ++y) {
            // Rows may be padded, so the pitch steps between them and only the width is copied.
            const uint8_t* row = drawn.bitmap.buffer + ptrdiff_t{y} * drawn.bitmap.pitch;
            coverage.pixels.insert(coverage.pixels.end(), row, row + coverage.size.x);
        }
    }
    // One call is enough, as each conversion above replaced the glyph in place.
    FT_Done_Glyph(glyph);
    return coverage;
}

} // namespace mt
