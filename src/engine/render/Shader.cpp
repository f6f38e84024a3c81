/*
 * Builds shaders from a JSON description and a .glsl source, whose includes are pasted in
 * recursively, and reads the values of shader properties. Find hands the loader to the shared
 * resources, and content that does not fit is reported as an error.
 */
#include "engine/render/Shader.h"

#include "engine/base/Fields.h"
#include "engine/base/Resources.h"
#include "engine/base/Text.h"

namespace mt {
namespace {

constexpr int MaxIncludeDepth = 8;

std::string LoadSource(std::string_view name, int depth = 0) {
    constexpr std::string_view include = "#include \"";
    const std::string path = fmt::format("Shaders/{}", name);
    // The named file is at depth 0, so includes may nest eight deep; a file that includes itself
    // ends here instead of recursing without end.
    if (depth > MaxIncludeDepth) throw ContentError("{}.glsl: it includes itself", path);
    const std::string text = Resources::LoadText(path, ".glsl");
    std::string source;
    for (const std::string_view line : Split(text, '\n')) {
        // Only an include at the very start of a line counts. The name lies between the opening
        // quote and the last one on the line.
        if (line.starts_with(include))
            source += LoadSource(line.substr(include.size(), line.rfind('"') - include.size()), depth + 1);
        else
            source.append(line) += '\n';
    }
    return source;
}

Shader LoadShader(std::string_view name) {
    Shader shader{.name = std::string(name)};
    const Json json = Resources::ParseJson(fmt::format("Shaders/{}", name));
    Fields fields(json);
    // Defaults to the shader's own name; naming another lets several descriptions share one
    // source.
    std::string source = shader.name;
    fields.Optional(MT_FIELD(source));
    fields.Check(Resources::Exists("Shaders/" + source, ".glsl"), "source", "no such .glsl file");
    shader.source = LoadSource(source);
    fields.Optional(MT_FIELD(shader.defines));
    fields.Optional(MT_FIELD(shader.blend));
    fields.Optional(MT_FIELD(shader.order));
    fields.Optional(MT_FIELD(shader.twoSided));
    fields.Optional(MT_FIELD(shader.testsDepth));
    // The default depends on the blend, so it is set after that is read and before the field that
    // may override it.
    shader.writesDepth = shader.blend == Blend::Opaque;
    fields.Optional(MT_FIELD(shader.writesDepth));
    fields.Optional(MT_FIELD(shader.castsShadows));
    fields.Optional(MT_FIELD(shader.isGround));
    fields.Optional(MT_FIELD(shader.properties));
    // Must come last: a field not asked for by now counts as unknown.
    fields.RejectUnread();
    return shader;
}

} // namespace

void Read(const Json& json, ShaderValue& value) {
    if (json.IsObject()) {
        const Json* path = json.Find("texture");
        if (!path || json.Members().size() != 1) json.Fail("expected {\"texture\": path}");
        value = path->IsNull() ? nullptr : Parse<TexturePtr>(*path);
    } else if (json.IsNumber()) {
        // A lone number fills x and leaves the rest 0, so 0.5 becomes (0.5, 0, 0, 0). Whatever is
        // neither object, number nor pair of numbers is read as a colour.
        value = Vec4(Parse<float>(json), 0, 0, 0);
    } else if (json.IsArray() && json.Items().size() == 2 && json.Items()[0].IsNumber()) {
        value = Vec4(Parse<Vec2>(json), 0, 0);
    } else {
        value = Parse<Color>(json).ToVec4();
    }
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    return Resources::Shared<Shader>(name, LoadShader);
}

} // namespace mt
