#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/render/Texture.h"

namespace mt {

/// Floats, vectors and colours are all four numbers, of which a shader takes as many as it declares.
using ShaderValue = std::variant<Vec4, Mat4, TexturePtr>;
using ShaderValues = OrderedMap<std::string, ShaderValue>;

/// A number, up to four numbers, a colour, or {"texture": path} (a null path gives plain white).
void Read(const Json& json, ShaderValue& value);

enum class Blend { Opaque, Alpha, Additive };

/// A way of drawing: GLSL text, the state that it runs under, and the properties that its materials have.
struct Shader {
    /// The shared shader described by the resource "Shaders/" + name.
    static std::shared_ptr<const Shader> Find(std::string_view name);

    std::string name;
    /// Both stages, with their includes filled in.
    std::string source;
    std::vector<std::string> defines;
    Blend blend = Blend::Opaque;
    /// Among blended surfaces, lower orders are drawn first; equal ones from back to front.
    int order = 0;
    bool twoSided = false;
    bool testsDepth = true;
    bool writesDepth = true;
    bool castsShadows = false;
    /// The ground darkens softly under whatever else casts shadows, even at qualities that have no real ones.
    bool isGround = false;
    ShaderValues properties;
};

} // namespace mt
