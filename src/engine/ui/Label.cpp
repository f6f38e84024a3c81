/*
 * Translates, shapes and fits a text, then draws it as quads from the atlas. The work is cached in
 * stages: Text translates when the revision has moved, Shape lays out letters when the words have
 * changed, and Fit searches for a size when the room or font size has. Each stage calls the one
 * before, so Fit has to run before the lines are read.
 */
#include "engine/ui/Label.h"

#include "engine/base/Text.h"
#include "engine/ui/Atlas.h"

namespace mt {
namespace {

struct Translation {
    std::function<std::string(std::string_view)> translator;
    int revision = 0;
};

Global<Translation> translation;

constexpr float ShrinkStep = 0.94f;
/// A single line needs less room than the distance between two.
constexpr float SpareLeading = 0.25f;

} // namespace

void Label::SetTranslator(std::function<std::string(std::string_view)> translator) {
    translation->translator = std::move(translator);
    OnLanguageChanged();
}

// Labels are not told: each compares this number with the one it last translated at, when its text
// is next asked for.
void Label::OnLanguageChanged() { ++translation->revision; }

void Label::Declare(Fields& fields) {
    Graphic::Declare(fields);
    fields.Optional("text", _key);
    fields.Optional("literal", _text);
    fields.Optional(MT_FIELD(fontSize));
    fields.Optional(MT_FIELD(shrinksTo));
    fields.Optional("weight", _weight);
    fields.Optional(MT_FIELD(align));
    fields.Optional(MT_FIELD(wraps));
    fields.Optional(MT_FIELD(grows));
    fields.Optional("upperCase", _upperCase);
    fields.Optional("rich", _rich);
    fields.Optional(MT_FIELD(outline));
    fields.Optional(MT_FIELD(outlineColor));
}

void Label::OnEnable() {
    // OnDisable tests this again, so grows must not switch to or from None while the label is
    // enabled.
    if (grows != Grow::None) Frame::On(Stage::Layout).Add(this, &Label::FitRect);
}

void Label::OnDisable() {
    if (grows != Grow::None) Frame::On(Stage::Layout).Remove(this);
}

void Label::SetText(std::string_view text) {
    // Dropped even if the words stay the same, or the next change of language would replace them.
    _key.clear();
    if (text == _text) return;
    _text = text;
    _shaped = false;
}

void Label::SetKey(std::string_view key) {
    if (key.empty()) return SetText({});
    if (key == _key) return;
    _key = key;
    // Revisions count up from 0, so -1 makes the next Text translate.
    _language = -1;
}

const std::string& Label::Text() {
    if (!_key.empty() && std::exchange(_language, translation->revision) != translation->revision) {
        _text = translation->translator ? translation->translator(_key) : _key;
        _shaped = false;
    }
    return _text;
}

void Label::Shape() {
    // Comes before the test, as a new translation clears _shaped.
    const std::string& text = Text();
    if (std::exchange(_shaped, true)) return;
    _layout.SetText(_upperCase ? ToUpper(text) : text, _weight, _rich);
    _fittedFor = Vec3(-1);
}

bool Label::Fits(float size, Vec2 room) {
    // The layout measures in font sizes: a room of 400 at size 40 wraps at 10.
    _layout.Wrap(wraps ? room.x / size : Infinity);
    const float height = std::ssize(_layout.Lines()) * TextLayout::LineHeight - SpareLeading;
    return !_layout.SplitsWord() && _layout.Width() * size <= room.x + 0.5f && height * size <= room.y + 0.5f;
}

float Label::Fit(Vec2 room) {
    Shape();
    // The comparison serves as an index: growing in height frees y, growing in width frees x.
    if (grows != Grow::None) room[grows == Grow::Height] = Infinity;
    if (std::exchange(_fittedFor, Vec3(room, fontSize)) == Vec3(room, fontSize)) return _fittedSize;
    const float least = fontSize * std::max(shrinksTo, 0.1f);
    // Fits stands first because it also wraps the layout, which is thus left wrapped for the size
    // chosen. With a font size of 40 and shrinksTo at 0.9, the sizes tried are 40, 37.6 and 36.
    for (_fittedSize = fontSize; !Fits(_fittedSize, room) && _fittedSize > least;)
        _fittedSize = std::max(_fittedSize * ShrinkStep, least);
    return _fittedSize;
}

bool Label::IsClipped() {
    const float size = Fit(GetRect().Size());
    // _fittedFor holds the room as Fit saw it, endless along the axis that grows, so that axis
    // cannot count as clipped.
    return !Text().empty() && !Fits(size, Vec2(_fittedFor));
}

ScreenBox Label::TextBox() {
    const Placement place = GetRect().Place();
    const float size = Fit(place.size);
    Fits(size, place.size);
    const Vec2 text = glm::min(
        Vec2(_layout.Width(), std::ssize(_layout.Lines()) * TextLayout::LineHeight - SpareLeading) * size, place.size);
    const Vec2 corner = (place.size - text) * align.min;
    return Placement{.origin = place.ToScreen(corner), .right = place.right, .up = place.up, .size = text}.Box();
}

Vec2 Label::PreferredSize() {
    Shape();
    // A copy, since wrapping _layout itself would disturb the lines that the cached fit stands
    // for.
    TextLayout layout = _layout;
    layout.Wrap(wraps && grows != Grow::Width ? GetRect().Size().x / fontSize : Infinity);
    return Vec2(layout.Width(), std::ssize(layout.Lines()) * TextLayout::LineHeight) * fontSize;
}

void Label::FitRect() {
    Rect& rect = GetRect();
    // The axis set below is endless in the fitted room, so changing it does not bring on another
    // search.
    const float size = Fit(rect.Size());
    if (grows == Grow::Width) rect.size.x = _layout.Width() * size;
    if (grows == Grow::Height) rect.size.y = std::ssize(_layout.Lines()) * TextLayout::LineHeight * size;
}

void Label::Draw(DrawList& list, const Painting& painting) {
    const float size = Fit(painting.place.size);
    // All outlines go down first, so that none covers the ink of a neighbouring letter.
    if (outline > 0) DrawLetters(list, painting, size, true);
    DrawLetters(list, painting, size, false);
}

void Label::DrawLetters(DrawList& list, const Painting& painting, float size, bool asOutline) {
    const Placement& place = painting.place;
    const float scale = place.Scale();
    if (scale * size < 1) return;
    // Upright text at its own size sits on whole pixels; anything else is sampled smoothly.
    const bool upright = place.right == Vec2(scale, 0) && place.up == Vec2(0, scale);
    const Vec2 right = place.right / scale, up = place.up / scale;

    Brush brush{.clip = painting.clip};
    std::vector<FlatVertex> vertices;
    vertices.reserve(4 * _layout.Letters().size());
    const auto flush = [&] {
        if (vertices.empty()) return;
        list.AddQuads(brush, vertices);
        vertices.clear();
    };
    const auto addQuad = [&](const Patch& patch, Vec2 corner, Vec2 extent, Pixel pixel) {
        // A brush has one texture, so quads gathered for the old one must go out before it is
        // replaced.
        if (patch.texture != brush.texture) flush();
        brush.texture = patch.texture;
        for (const Vec2& part : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
            vertices.push_back(
                {corner + right * (part.x * extent.x) + up * (part.y * extent.y), patch.At(part), pixel});
    };

    const float height = std::ssize(_layout.Lines()) * TextLayout::LineHeight * size;
    // Starts from the top line, with y pointing up: text 60 high in a rectangle of 100, aligned at
    // 0.5, has its top at 60 + 40 * 0.5 = 80.
    float baseline = height + (place.size.y - height) * align.min.y - TextLayout::Baseline * size;
    for (const TextLine& line : _layout.Lines()) {
        float x = (place.size.x - line.width * size) * align.min.x;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Letter& letter = _layout.Letters()[i];
            if (i > line.begin) x += letter.kerning * size;
            Vec2 pen = place.ToScreen({x, baseline});
            // The part of a pixel that the floor below drops is kept as a shift: a pen at 10.7
            // becomes pixel 10 with shift 2 of 3.
            const int shift = upright ? FloorToInt(Repeat(pen.x, 1) * Atlas::GlyphShifts) : 0;
            if (upright) pen = {std::floor(pen.x), std::round(pen.y)};

            // The label's alpha is left out here and multiplied in on the next line, so it fades
            // coloured letters and outlines too, and counts once.
            const Color ink = asOutline ? outlineColor : letter.color.value_or(color.WithAlpha(1));
            const Pixel pixel = Pixel::From(ink.WithAlpha(ink.a * color.a) * painting.tint);
            const Patch& glyph = Atlas::Shared().Glyph(letter.weight, letter.glyph, size * scale, shift,
                                                       asOutline ? outline * scale : 0);
            if (glyph.texture)
                addQuad(glyph, pen + right * float(glyph.bearing.x) + up * float(glyph.bearing.y - glyph.size.y),
                        glyph.size, pixel);
            // The bar reaches a little past the advance, towards the next letter's, so that a
            // struck word shows one line.
            if (letter.struck && !asOutline)
                addQuad(Atlas::Shared().White(), pen + up * (0.28f * size * scale),
                        Vec2(letter.advance + 0.04f, 0.09f) * size * scale, pixel);
            x += letter.advance * size;
        }
        baseline -= TextLayout::LineHeight * size;
    }
    flush();
}

} // namespace mt
