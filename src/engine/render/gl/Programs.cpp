/*
 * Compiles a shader's single text into programs, one for each variant in use, and gives their
 * uniforms values. Programs::Get() puts the settings, the shader's defines and the variant ahead
 * of the text and keeps the result; a Program lists its uniforms once after linking, and Use()
 * looks up their values by name. Programs::BeginFrame() has to run before Get(), since it makes
 * the settings. It may also destroy programs, so do not keep references from Get() across it.
 */
#include "engine/render/gl/Programs.h"

#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"

namespace mt::gl {
namespace {

// The place in this list is the texture unit, so it must keep the order of Unit: uShadowMap is at
// 1, as is ShadowUnit.
constexpr std::array<std::string_view, FirstMaterialUnit> UnitNames{"uPool", "uShadowMap", "uContactMap", "uPicture",
                                                                    "uDepth"};

void AttachStage(GLuint program, GLenum kind, const Shader& shader, const std::string& defines) {
    // A shader that needs a later version names it on its first line.
    const bool ownVersion = shader.source.starts_with("#version ");
    const size_t body = ownVersion ? shader.source.find('\n') + 1 : 0;
    // GLSL wants the version ahead of everything else, so a shader's own goes before the defines.
    // The #line makes errors count lines as in the shader's source, where the body starts at 2
    // after such a line.
    const std::string text = fmt::format(
        "{}precision highp float;\n{}{}#line {}\n{}", ownVersion ? shader.source.substr(0, body) : "#version 300 es\n",
        kind == GL_VERTEX_SHADER ? "#define VERTEX\n#define varying out\n" : "#define FRAGMENT\n#define varying in\n",
        defines, ownVersion ? 2 : 1, shader.source.substr(body));
    const GLuint stage = glCreateShader(kind);
    const char* start = text.c_str();
    glShaderSource(stage, 1, &start, nullptr);
    glCompileShader(stage);
    GLint compiled = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char problem[1024] = "";
        glGetShaderInfoLog(stage, sizeof problem, nullptr, problem);
        Log::Error("Shaders/{}: {}", shader.name, problem);
    }
    // A stage that did not compile is attached too; linking then fails, which leaves the program
    // invalid. The deletion takes effect once the program lets go of the stage.
    glAttachShader(program, stage);
    glDeleteShader(stage);
}

} // namespace

Program::Program(const Shader& shader, const std::string& defines) : _name(glCreateProgram()) {
    AttachStage(_name, GL_VERTEX_SHADER, shader, defines);
    AttachStage(_name, GL_FRAGMENT_SHADER, shader, defines);
    glLinkProgram(_name);
    GLint linked = 0;
    glGetProgramiv(_name, GL_LINK_STATUS, &linked);
    if (linked) {
        ListUniforms();
    } else {
        char problem[1024] = "";
        glGetProgramInfoLog(_name, sizeof problem, nullptr, problem);
        Log::Error("Shaders/{}: {}", shader.name, problem);
        glDeleteProgram(std::exchange(_name, 0));
    }
}

void Program::ListUniforms() {
    // glUniform1i works on the program in use, so making a program replaces the current one.
    glUseProgram(_name);
    GLint count = 0;
    glGetProgramiv(_name, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = FirstMaterialUnit;
    for (GLint index = 0; index < count; ++index) {
        char text[128] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_name, index, sizeof text, nullptr, &size, &type, text);
        const std::string_view name = text;
        const GLint location = glGetUniformLocation(_name, text);
        if (name == "uBones[0]") {
            _bones = location;
        } else if (const auto own = std::ranges::find(UnitNames, name); own != UnitNames.end()) {
            glUniform1i(location, GLint(own - UnitNames.begin()));
        } else {
            // Only samplers use up a unit: the first two that are not the renderer's get 5 and 6.
            _uniforms.push_back({text, location, type, nextUnit});
            if (type == GL_SAMPLER_2D) glUniform1i(location, nextUnit++);
        }
    }
}

const ShaderValue* Program::ValueOf(const Uniform& uniform, const ShaderValues& renderer, const Material& material) {
    const ShaderValue* value = Find(renderer, uniform.name);
    if (!value) value = Find(material.Values(), uniform.name);
    if (!value) value = Find(Graphics::Globals(), uniform.name);
    return value;
}

void Program::BringUpTextures(const ShaderValues& renderer, const Material& material, Uploads& uploads) const {
    for (const Uniform& uniform : _uniforms) {
        if (uniform.type != GL_SAMPLER_2D) continue;
        const ShaderValue* value = ValueOf(uniform, renderer, material);
        const TexturePtr* texture = value ? std::get_if<TexturePtr>(value) : nullptr;
        glActiveTexture(GL_TEXTURE0 + uniform.unit);
        uploads.Bind(texture ? *texture : TexturePtr());
    }
    glActiveTexture(GL_TEXTURE0 + FirstMaterialUnit);
}

void Program::Use(const ShaderValues& renderer, const Material& material, Uploads& uploads) const {
    glUseProgram(_name);
    for (const Uniform& uniform : _uniforms) {
        const ShaderValue* value = ValueOf(uniform, renderer, material);
        // get_if gives null for a missing value as well as for one of another type. The fallback
        // is then set, so that nothing stays from the material drawn before.
        const auto as = [&]<class T>(T fallback) {
            const T* held = std::get_if<T>(value);
            return held ? *held : fallback;
        };
        // Numbers are taken only from a Vec4, and smaller uniforms read the front of it: (2, 3, 0,
        // 1) gives a vec2 of 2 and 3.
        const Vec4 numbers = as(Vec4(0));
        switch (uniform.type) {
            case GL_FLOAT: glUniform1fv(uniform.location, 1, &numbers.x); break;
            case GL_FLOAT_VEC2: glUniform2fv(uniform.location, 1, &numbers.x); break;
            case GL_FLOAT_VEC3: glUniform3fv(uniform.location, 1, &numbers.x); break;
            case GL_FLOAT_VEC4: glUniform4fv(uniform.location, 1, &numbers.x); break;
            case GL_FLOAT_MAT4: {
                const Mat4 matrix = as(Mat4(1));
                glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &matrix[0].x);
                break;
            }
            case GL_SAMPLER_2D:
                glActiveTexture(GL_TEXTURE0 + uniform.unit);
                uploads.Bind(as(TexturePtr()));
                break;
            default: break;
        }
    }
}

// The program must be in use, and the rows must not be empty, since the first is read.
void Program::SetBones(std::span<const Vec4> rows) const { glUniform4fv(_bones, GLsizei(rows.size()), &rows[0].x); }

void Programs::BeginFrame() {
    std::string settings =
        fmt::format("#define DETAIL {}\n#define MAX_BONES {}\n", Graphics::ShaderDetail(), MeshRenderer::MaxBones);
    for (const std::string& keyword : Graphics::Keywords()) settings += fmt::format("#define {}\n", keyword);
    // The settings are part of every program's text, so a change drops them all; Get() compiles
    // them again as they are needed.
    if (settings != _settings) _shaders.clear();
    _settings = std::move(settings);
    std::erase_if(_shaders, [](const auto& entry) { return entry.first.expired(); });
}

const Program& Programs::Get(const std::shared_ptr<const Shader>& shader, Variant variant) {
    Variants& variants = _shaders[shader];
    if (const Program* known = Find(variants, variant)) return *known;

    std::string defines = _settings;
    for (const std::string& name : shader->defines) defines += fmt::format("#define {}\n", name);
    if (shader->twoSided) defines += "#define TWO_SIDED\n";
    if (shader->isGround) defines += "#define GROUND\n";
    if (variant.rigged) defines += "#define RIGGED\n";
    if (variant.pooled) defines += "#define POOLED\n";
    if (variant.shadowPass) defines += "#define SHADOW_PASS\n";
    if (variant.outlinePass) defines += "#define OUTLINE_PASS\n";
    if (variant.shadows) defines += "#define SHADOWS\n";
    // A program that failed is kept too, so it is not compiled and logged again at each draw. Map
    // entries do not move, so the reference outlasts later additions.
    return variants.try_emplace(variant, *shader, defines).first->second;
}

} // namespace mt::gl
