/*
 * Builds sprites from SVG text or from a ready texture, and reads sprites and edge widths out of
 * content. An SVG is not drawn here: its opening tag is searched for the size and for the data-
 * attributes that set border, outset, tiling and softness. Sprites loaded by path are shared.
 */
#include "engine/ui/Sprite.h"

#include <charconv>

#include "engine/base/Fields.h"
#include "engine/base/Resources.h"
#include "engine/base/Text.h"
#include "engine/render/Texture.h"

namespace mt {
namespace {

std::string_view AttributeOf(std::string_view tag, std::string_view name) {
    const std::string opening = fmt::format("{}=", name);
    for (size_t at = tag.find(opening); at != std::string_view::npos; at = tag.find(opening, at + 1)) {
        const std::string_view quoted = tag.substr(at + opening.size());
        // The space before the name keeps "width=" from matching inside "stroke-width=". Whatever
        // follows the equals sign is taken as the quote mark to look for again.
        if (std::isspace(static_cast<unsigned char>(tag[at - 1])) && !quoted.empty())
            return quoted.substr(1, quoted.find(quoted[0], 1) - 1);
    }
    return {};
}

std::vector<float> NumbersOf(std::string_view tag, std::string_view name) {
    std::vector<float> numbers;
    // A word counts as far as it is a number, so "24px" gives 24; one that does not start with a
    // number is dropped.
    for (const std::string_view word : Split(AttributeOf(tag, name), ' '))
        if (float number = 0; std::from_chars(word.data(), word.data() + word.size(), number).ec == std::errc())
            numbers.push_back(number);
    return numbers;
}

std::optional<Edges> ToEdges(const std::vector<float>& n) {
    switch (n.size()) {
        case 1: return Edges{n[0], n[0], n[0], n[0]};
        case 2: return Edges{n[0], n[1], n[0], n[1]};
        case 4: return Edges{n[0], n[1], n[2], n[3]};
        default: return std::nullopt;
    }
}

} // namespace

SpritePtr Sprite::Load(std::string_view path) { return Resources::Shared<const Sprite>(path, FromSvg); }

// Null stands for a missing file only: one that exists but has a bad tag still throws.
SpritePtr Sprite::TryLoad(std::string_view path) { return Resources::Exists(path, ".svg") ? Load(path) : nullptr; }

SpritePtr Sprite::FromTexture(TexturePtr texture) {
    auto sprite = std::make_shared<Sprite>();
    // Read before the next line moves the pointer away.
    sprite->_size = texture->Size();
    sprite->_texture = std::move(texture);
    return sprite;
}

Sprite Sprite::FromSvg(std::string_view path) {
    Sprite sprite;
    sprite._path = path;
    sprite._svg = Resources::LoadText(path, ".svg");
    std::string_view tag = sprite._svg;
    // Without "<svg" the find gives npos, so the min cuts the prefix to the whole text and leaves
    // an empty tag.
    tag.remove_prefix(std::min(tag.find("<svg"), tag.size()));
    // Ends at the first ">", so that attributes of the shapes inside are not taken for the
    // picture's own.
    tag = tag.substr(0, tag.find('>'));

    const auto width = NumbersOf(tag, "width"), height = NumbersOf(tag, "height"), view = NumbersOf(tag, "viewBox");
    // Width and height win over the view box, of which "0 0 48 32" gives 48 by 32.
    if (!width.empty() && !height.empty())
        sprite._size = {width[0], height[0]};
    else if (view.size() == 4)
        sprite._size = {view[2], view[3]};
    if (sprite._size.x <= 0 || sprite._size.y <= 0) throw ContentError("{}.svg: the <svg> tag gives no size", path);

    if (const auto widths = NumbersOf(tag, "data-border"); !widths.empty()) {
        const auto border = ToEdges(widths);
        // On a width of 48, side borders of 24 leave no middle and fail, while 23 leaves 2.
        if (!border || border->Total().x >= sprite._size.x || border->Total().y >= sprite._size.y)
            throw ContentError("{}.svg: data-border takes 1, 2 or 4 widths that leave a middle", path);
        sprite._border = *border;
    }
    if (const auto outset = NumbersOf(tag, "data-outset"); !outset.empty()) sprite._outset = outset[0];
    sprite._tiled = AttributeOf(tag, "data-tile") == "true";
    sprite._soft = AttributeOf(tag, "data-soft") == "true";
    return sprite;
}

void Read(const Json& json, Edges& edges) {
    const auto read = ToEdges(json.IsNumber() ? std::vector{Parse<float>(json)} : Parse<std::vector<float>>(json));
    if (!read) json.Fail("expected a number, [horizontal, vertical] or [left, top, right, bottom]");
    edges = *read;
}

void Read(const Json& json, SpritePtr& sprite) {
    try {
        sprite = json.AsText().empty() ? nullptr : Sprite::Load(json.AsText());
    } catch (const ContentError& error) {
        // Only a failure over a text value is restated through json.Fail; others go on unchanged.
        if (!json.IsText()) throw;
        json.Fail(error.what());
    }
}

} // namespace mt
