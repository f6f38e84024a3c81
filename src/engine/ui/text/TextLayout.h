#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/text/Font.h"

namespace mt {

struct Letter {
    char32_t code = 0;
    FontWeight weight = FontWeight::Regular;
    bool struck = false;
    /// From a `<color>` tag.
    std::optional<Color> color;
    unsigned glyph = 0;
    float advance = 0;
    /// Added before this letter, unless it starts a line.
    float kerning = 0;
};

struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
};

/// A text as letters on lines. Lengths are in ems, so one layout serves every font size and every window size.
class TextLayout {
public:
    static constexpr float LineHeight = 1.25f;
    /// Below the top of a line; capitals stand in its very middle.
    static constexpr float Baseline = 0.982f;

    /// Rich text knows `<color=#RRGGBB>`, `<color=name>`, `<b>` and `<s>`, closed or not. Other tags show as written.
    void SetText(std::string_view text, FontWeight weight, bool rich);
    /// Breaks lines at line feeds, and at spaces and hyphens to stay within the width.
    void Wrap(float width);

    const std::vector<Letter>& Letters() const { return _letters; }
    const std::vector<TextLine>& Lines() const { return _lines; }
    float Width() const { return _width; }
    /// Whether a word was too long for a line, and had to be cut.
    bool SplitsWord() const { return _splitsWord; }

private:
    float WidthOf(size_t begin, size_t end) const;
    void AddLine(size_t begin, size_t end);

    std::vector<Letter> _letters;
    std::vector<TextLine> _lines;
    float _width = 0;
    bool _splitsWord = false;
};

} // namespace mt
