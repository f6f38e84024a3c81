#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace mt {

class Json;
class Sprite;
class Texture;
using SpritePtr = std::shared_ptr<const Sprite>;

/// Widths along the four sides of a box. In content: one number, [horizontal, vertical] or [left, top, right, bottom].
struct Edges {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 Low() const { return {left, bottom}; }
    Vec2 High() const { return {right, top}; }
    Vec2 Total() const { return Low() + High(); }
};

/// A picture for the interface: an SVG resource, which is rasterised only when drawn and at the size it is drawn, or a
/// texture made while the game runs.
class Sprite {
public:
    /// The shared sprite of "Atlasses/GameItems/axe_icon" and the like. Throws `ContentError` when there is none.
    static SpritePtr Load(std::string_view path);
    static SpritePtr TryLoad(std::string_view path);
    static SpritePtr FromTexture(std::shared_ptr<const Texture> texture);

    const std::string& Path() const { return _path; }
    /// The last step of the path.
    std::string_view Name() const { return std::string_view(_path).substr(_path.rfind('/') + 1); }

    /// In canvas units.
    Vec2 Size() const { return _size; }
    /// The rim that keeps its size while the middle stretches.
    const Edges& Border() const { return _border; }
    bool IsSliced() const { return _border.Total() != Vec2(0); }
    /// Whether the middle repeats instead of stretching.
    bool IsTiled() const { return _tiled; }
    /// How far the picture reaches beyond the rectangle it fills: room for a shadow or a glow.
    float Outset() const { return _outset; }
    /// Whether it is all gentle gradients, which lose nothing when a small rendition is stretched.
    bool IsSoft() const { return _soft; }

    const std::string& Svg() const { return _svg; }
    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }

private:
    static Sprite FromSvg(std::string_view path);

    std::string _path;
    std::string _svg;
    std::shared_ptr<const Texture> _texture;
    Vec2 _size;
    Edges _border;
    float _outset = 0;
    bool _tiled = false;
    bool _soft = false;
};

void Read(const Json& json, Edges& edges);
/// By resource path; "" is no sprite.
void Read(const Json& json, SpritePtr& sprite);

} // namespace mt
