/*
 * Draws one line of text with FreeType into a bitmap that starts out fully transparent. Glyphs
 * change only the alpha, so the caller can lay the result on a ground of its choice.
 */
#include "Caption.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace mt {

Bitmap DrawCaption(std::string_view text, int width) {
    constexpr const char* file = "/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf";
    constexpr int baseline = 15;
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    // Closing the library also frees the face opened from it, on a throw as well.
    const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> closer(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, file, 0, &face) != 0) throw Error("cannot read {}", file);
    FT_Set_Pixel_Sizes(face, 0, 13);

    Bitmap line({width, CaptionHeight}, {226, 219, 200, 0});
    int pen = 1;
    for (const char32_t code : DecodeUtf8(text)) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
        const FT_GlyphSlotRec& glyph = *face->glyph;
        for (int row = 0; row < int(glyph.bitmap.rows); ++row) {
            for (int column = 0; column < int(glyph.bitmap.width); ++column) {
                // bitmap_top counts upwards from the baseline: at 10, the glyph's first row is 15
                // - 10 = 5.
                const int x = pen + glyph.bitmap_left + column, y = baseline - glyph.bitmap_top + row;
                if (x < 0 || x >= width || y < 0 || y >= CaptionHeight) continue;
                // The larger alpha wins, so a glyph that overlaps its neighbour does not wipe it
                // out.
                line.At(x, y).a = std::max(line.At(x, y).a, glyph.bitmap.buffer[row * glyph.bitmap.pitch + column]);
            }
        }
        // Advances come in 64ths of a pixel.
        pen += int(glyph.advance.x / 64);
    }
    return line;
}

} // namespace mt
