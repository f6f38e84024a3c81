#pragma once

#include <map>

#include "engine/render/Material.h"
#include "engine/render/gl/Uploads.h"

namespace mt::gl {

/// Each is a name defined in the shader's text.
struct Variant {
    bool rigged = false;
    bool pooled = false;
    bool shadowPass = false;
    bool outlinePass = false;
    bool shadows = false;

    auto operator<=>(const Variant&) const = default; // NOLINT(modernize-use-nullptr): clang sees a 0 in the default.
};

/// Texture units that the renderer fills itself. A material's textures follow.
enum Unit { PoolUnit, ShadowUnit, ContactUnit, PictureUnit, DepthUnit, FirstMaterialUnit };

class Program {
public:
    /// A shader that does not compile is logged, and then draws nothing.
    Program(const Shader& shader, const std::string& defines);
    ~Program() { glDeleteProgram(_name); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool IsValid() const { return _name != 0; }
    /// Each uniform takes its value from the first that has one: the renderer, the material, the globals.
    void Use(const ShaderValues& renderer, const Material& material, Uploads& uploads) const;
    /// Uploads what the textures that `Use` would bind lack, and sets nothing.
    void BringUpTextures(const ShaderValues& renderer, const Material& material, Uploads& uploads) const;
    void SetBones(std::span<const Vec4> rows) const;

private:
    struct Uniform {
        std::string name;
        GLint location;
        GLenum type;
        int unit;
    };

    void ListUniforms();
    static const ShaderValue* ValueOf(const Uniform& uniform, const ShaderValues& renderer, const Material& material);

    GLuint _name = 0;
    GLint _bones = -1;
    std::vector<Uniform> _uniforms;
};

/// Compiles each variant of a shader when it is first drawn with.
class Programs {
public:
    /// Takes note of the level of detail and the keywords, and forgets shaders that are gone.
    void BeginFrame();
    const Program& Get(const std::shared_ptr<const Shader>& shader, Variant variant);

private:
    using Variants = std::map<Variant, Program>;

    std::string _settings;
    std::map<std::weak_ptr<const Shader>, Variants, std::owner_less<>> _shaders;
};

} // namespace mt::gl
