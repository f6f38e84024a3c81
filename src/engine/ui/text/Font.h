#pragma once

#include <memory>

#include "engine/base/Bytes.h"
#include "engine/base/Math.h"

namespace mt {

enum class FontWeight : char { Regular, Semibold, Bold, ExtraBold };

/// One weight of the interface's typeface. Its measures are in ems and know nothing of pixels.
class Font {
public:
    struct Glyph {
        unsigned index = 0;
        float advance = 0;
    };

    /// How much of each pixel a glyph covers, top row first.
    struct Coverage {
        IVec2 size;
        /// From the pen to the top left corner, with y up.
        IVec2 bearing;
        Bytes pixels;
    };

    static Font& Of(FontWeight weight);

    explicit Font(FontWeight weight);
    ~Font();

    /// Index 0, an empty box, stands for a character that the typeface lacks.
    Glyph GlyphOf(char32_t code);
    float Kerning(unsigned left, unsigned right) const;
    /// The glyph moved right by a fraction of a pixel, and grown all round by `outline` pixels.
    Coverage Rasterize(unsigned glyph, float pixelSize, float shift, float outline);

private:
    struct Face;
    std::unique_ptr<Face> _face;
};

} // namespace mt
