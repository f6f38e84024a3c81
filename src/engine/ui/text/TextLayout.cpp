/*
 * Turns a string into measured letters, then into lines, with every length in ems. SetText decodes
 * the text, applies the tags and stores glyph, advance and kerning with each letter. Wrap works
 * only from those letters, so a new width needs no second SetText. SetText leaves the earlier
 * lines standing, and their indices mean nothing for the new letters until Wrap has run again.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/base/Resources.h"
#include "engine/base/Text.h"

namespace mt {
namespace {

// An unknown name gives nothing, so the tag that holds it stays visible as text.
std::optional<Color> ParseTagColor(std::string_view text) {
    if (text.starts_with('#')) return Color::Parse(text);
    const Json* named = Resources::LoadJson("Configs/Palette").Find(text);
    return named ? Color::Parse(named->AsText()) : std::nullopt;
}

/// The tags that are open at a place in a rich text.
struct OpenTags {
    std::vector<Color> colors;
    bool bold = false;
    bool struck = false;

    /// False when the text between the brackets is no tag.
    bool Apply(std::string_view tag) {
        if (tag.starts_with("color=")) {
            const auto color = ParseTagColor(tag.substr(6));
            if (color) colors.push_back(*color);
            return color.has_value();
        }
        if (tag == "/color") {
            // A closing tag with nothing open is still a tag, and vanishes from the text.
            if (!colors.empty()) colors.pop_back();
        } else if (tag == "b" || tag == "/b") {
            // A flag and not a depth: in "<b><b>x</b>y" the y is already plain.
            bold = tag == "b";
        } else if (tag == "s" || tag == "/s") {
            struck = tag == "s";
        } else {
            return false;
        }
        return true;
    }
};

} // namespace

void TextLayout::SetText(std::string_view text, FontWeight weight, bool rich) {
    _letters.clear();
    const std::u32string codes = DecodeUtf8(text);
    OpenTags tags;
    for (size_t i = 0; i < codes.size(); ++i) {
        if (rich && codes[i] == '<') {
            const size_t close = codes.find('>', i);
            if (close != std::u32string::npos && tags.Apply(EncodeUtf8(codes.substr(i + 1, close - i - 1)))) {
                // For "<b>" at 0, close is 2, and the loop's own step goes on to 3. A '<' that
                // opens no tag falls through and becomes a letter.
                i = close;
                continue;
            }
        }
        if (codes[i] == '\r') continue;

        Letter letter{codes[i] == '\t' ? U' ' : codes[i], weight, tags.struck};
        // Text that is Bold to begin with goes to ExtraBold, so that the tag still shows.
        if (tags.bold) letter.weight = weight < FontWeight::Bold ? FontWeight::Bold : FontWeight::ExtraBold;
        if (!tags.colors.empty()) letter.color = tags.colors.back();
        if (letter.code != '\n') {
            Font& font = Font::Of(letter.weight);
            const Font::Glyph glyph = font.GlyphOf(letter.code);
            letter.glyph = glyph.index;
            letter.advance = glyph.advance;
            // Glyph indices belong to one font, so a pair of different weights keeps zero kerning.
            if (!_letters.empty() && _letters.back().weight == letter.weight)
                letter.kerning = font.Kerning(_letters.back().glyph, letter.glyph);
        }
        _letters.push_back(letter);
    }
}

void TextLayout::Wrap(float width) {
    // A box made to measure must hold its text, whatever was lost in rounding.
    width += 1e-3f;
    _lines.clear();
    _width = 0;
    _splitsWord = false;
    if (_letters.empty()) return;

    size_t begin = 0;
    size_t wordBegin = 0;
    float pen = 0;
    for (size_t i = 0; i < _letters.size(); ++i) {
        const Letter& letter = _letters[i];
        if (letter.code == '\n') {
            AddLine(begin, i);
            begin = wordBegin = i + 1;
            pen = 0;
            continue;
        }
        pen += letter.advance + (i > begin ? letter.kerning : 0);
        // Spaces may hang over the edge, and each line takes at least one letter, so even a zero
        // width ends. With advances of 1, no kerning and width 3, "ab cd" reaches 4 at 'c': "ab"
        // becomes a line, and pen restarts at 1.
        while (pen > width && letter.code != ' ' && i > begin) {
            if (wordBegin == begin) {
                _splitsWord = true;
                wordBegin = i;
            }
            size_t end = wordBegin;
            while (end > begin && _letters[end - 1].code == ' ') --end;
            AddLine(begin, end);
            begin = wordBegin;
            pen = WidthOf(begin, i + 1);
        }
        // A hyphen that starts a word gives no break, so "-5" stays whole.
        if (letter.code == ' ' || (letter.code == '-' && i > wordBegin)) wordBegin = i + 1;
    }
    // After a final line feed this adds an empty line.
    AddLine(begin, _letters.size());
}

float TextLayout::WidthOf(size_t begin, size_t end) const {
    float width = 0;
    for (size_t i = begin; i < end; ++i) width += _letters[i].advance + (i > begin ? _letters[i].kerning : 0);
    return width;
}

void TextLayout::AddLine(size_t begin, size_t end) {
    _lines.push_back({begin, end, WidthOf(begin, end)});
    _width = std::max(_width, _lines.back().width);
}

} // namespace mt
