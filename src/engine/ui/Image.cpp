/*
 * Draws a sprite or a plain box as quads, or as triangles for a partial radial fill. LayOut turns
 * a placement into a size, a border zoom and a pixel scale; Foresee and Draw both take their scale
 * from it, so that they ask the atlas for the same rendition. For quads, Draw slices both axes
 * into spans, cuts the axis that fills, and pairs every span of one axis with every span of the
 * other.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Atlas.h"

namespace mt {
namespace {

/// A stretch of the rectangle along one axis, and the fractions of the picture that cover it.
struct Span {
    float from, to;
    float pictureFrom, pictureTo;
};

/// `low` and `high` are the borders and `length` the whole, all in the sprite's units; `shrink` takes them to the
/// canvas.
std::vector<Span> Slice(float from, float to, float low, float high, float length, float shrink, bool tiled) {
    // An axis without borders is one stretched span, even if the sprite is tiled.
    if (low + high == 0) return {{from, to, 0, 1}};
    const float middleFrom = from + low * shrink, middleTo = to - high * shrink;
    std::vector<Span> spans{{from, middleFrom, 0, low / length}, {middleTo, to, 1 - high / length, 1}};
    // Only whole tiles are laid, each stretched or squeezed to fit: a middle of 270 with a picture
    // middle of 100 gives 3 tiles of 90.
    const int tiles = tiled ? std::clamp(RoundToInt((middleTo - middleFrom) / (length - low - high)), 1, 64) : 1;
    for (int i = 0; i < tiles; ++i)
        spans.push_back({Lerp(middleFrom, middleTo, float(i) / tiles), Lerp(middleFrom, middleTo, float(i + 1) / tiles),
                         low / length, 1 - high / length});
    return spans;
}

// Keeps what lies between the two ends and moves the picture along with it: a span from 0 to 100
// showing 0 to 1, cut at 25, shows 0 to 0.25.
void Cut(std::vector<Span>& spans, float from, float to) {
    for (Span& span : spans) {
        const auto pictureAt = [&](float at) {
            return Lerp(span.pictureFrom, span.pictureTo, InverseLerp(span.from, span.to, at));
        };
        span = {std::max(span.from, from), std::min(span.to, to), pictureAt(from), pictureAt(to)};
    }
    // A span wholly outside has its ends crossed by now: 0 to 10 cut to 20 to 50 has become 20 to
    // 10.
    std::erase_if(spans, [](const Span& span) { return span.to <= span.from; });
}

/// The point of the unit square's rim that lies so many turns clockwise from the top, as seen from the middle.
Vec2 OnRim(float turns) {
    const Vec2 direction(std::sin(2 * Pi * turns), std::cos(2 * Pi * turns));
    // Dividing by the longer component pushes the point from the circle out to the square: an
    // eighth of a turn gives the corner (1, 1).
    return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

} // namespace

void Image::Declare(Fields& fields) {
    Graphic::Declare(fields);
    fields.Optional(MT_FIELD(sprite));
    fields.Optional(MT_FIELD(material));
    fields.Optional(MT_FIELD(fill));
    fields.Optional(MT_FIELD(fillAmount));
    fields.Optional(MT_FIELD(keepsAspect));
}

Image::Layout Image::LayOut(const Placement& place) const {
    const Vec2 natural = sprite ? sprite->Size() : Vec2(1);
    const Edges border = sprite ? sprite->Border() : Edges();
    Vec2 size = place.size + 2 * (sprite ? sprite->Outset() : 0);
    if (keepsAspect) size = natural * std::min(size.x / natural.x, size.y / natural.y);

    // A border keeps its size where there is room for it; along an axis without one the picture is scaled.
    const Vec2 room = size / glm::mix(border.Total(), natural, glm::equal(border.Total(), Vec2(0)));
    const bool sliced = sprite && sprite->IsSliced();
    const bool slicedBothWays = border.Total().x > 0 && border.Total().y > 0;
    // Borders shrink together until they fit: totals of 40 both ways in a box of 30 by 100 give
    // min(0.75, 2.5, 1) = 0.75. Without slicing, the more stretched axis decides, so that the
    // rendition has pixels enough for it.
    const float zoom = !sliced ? std::max(room.x, room.y) : std::min({room.x, room.y, slicedBothWays ? 1 : Infinity});
    // Half the difference centres the picture. It is negative when an outset makes the picture
    // larger than the rectangle.
    return {natural, size, (place.size - size) / 2.0f, zoom, zoom * place.Scale()};
}

void Image::Foresee(const Painting& painting) {
    // Matches the early return in Draw, so that no rendition is begun for a picture that will not
    // be drawn.
    if (!sprite || painting.place.size.x <= 0 || painting.place.size.y <= 0 || Clamp01(fillAmount) == 0) return;
    Atlas::Shared().Foresee(sprite, LayOut(painting.place).scale, material != nullptr);
}

void Image::Draw(DrawList& list, const Painting& painting) {
    const Placement& place = painting.place;
    const float amount = Clamp01(fillAmount);
    if (place.size.x <= 0 || place.size.y <= 0 || amount == 0) return;

    const Edges border = sprite ? sprite->Border() : Edges();
    const auto [natural, size, low, zoom, scale] = LayOut(place);
    const Patch patch = sprite     ? Atlas::Shared().Picture(sprite, scale, material != nullptr)
                        : material ? Patch()
                                   : Atlas::Shared().White();

    const Brush brush{patch.texture, material, painting.clip, place.Scale()};
    const Pixel pixel = Pixel::From(color * painting.tint);
    std::vector<FlatVertex> vertices;
    const auto add = [&](Vec2 point, Vec2 picture) {
        vertices.push_back({place.ToScreen(point), patch.At(picture), pixel});
    };

    if (fill == Fill::Radial && amount < 1) {
        // Steps of an eighth of a turn put a vertex on each corner passed, which a longer chord
        // would cut off. An amount of 0.3 gives three triangles, ending at 0.125, 0.25 and 0.3.
        for (float turns = 0; turns < amount; turns += 0.125f)
            for (const Vec2& corner : {Vec2(0.5f), OnRim(turns), OnRim(std::min(turns + 0.125f, amount))})
                add(low + corner * size, corner);
        return list.AddTriangles(brush, vertices);
    }

    const bool tiled = sprite && sprite->IsTiled();
    std::array spans{Slice(low.x, low.x + size.x, border.left, border.right, natural.x, zoom, tiled),
                     Slice(low.y, low.y + size.y, border.bottom, border.top, natural.y, zoom, tiled)};
    // Used as an index: 0 is x, 1 is y. A full radial fill also comes here, and its cut takes
    // nothing away.
    const int axis = fill == Fill::Bottom || fill == Fill::Top;
    const float start = low[axis] + (fill == Fill::Right || fill == Fill::Top ? size[axis] * (1 - amount) : 0);
    Cut(spans[axis], start, start + size[axis] * amount);
    vertices.reserve(4 * spans[0].size() * spans[1].size());
    for (const Span& x : spans[0]) {
        for (const Span& y : spans[1]) {
            add({x.from, y.from}, {x.pictureFrom, y.pictureFrom});
            add({x.to, y.from}, {x.pictureTo, y.pictureFrom});
            add({x.to, y.to}, {x.pictureTo, y.pictureTo});
            add({x.from, y.to}, {x.pictureFrom, y.pictureTo});
        }
    }
    if (!vertices.empty()) list.AddQuads(brush, vertices);
}

} // namespace mt
