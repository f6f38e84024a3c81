/*
 * Builds materials from JSON or by shader name, and boils their contents down to one number by
 * which equal ones can be matched. The shader's properties supply the starting values, and later
 * settings overwrite them by name. Changing the shader or a value zeroes the stored fingerprint,
 * and the next question about fingerprint or outline works both out again in Summarize.
 */
#include "engine/render/Material.h"

#include "engine/base/Fields.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"

namespace mt {
namespace {

MaterialPtr ParseMaterial(const Json& json, std::string name) {
    const Json& shader = json["shader"];
    if (!Resources::Exists("Shaders/" + shader.AsText())) shader.Fail("no shader " + shader.AsText());
    auto material = std::make_shared<Material>(shader.AsText(), std::move(name));
    for (const Json& member : json.Members()) {
        // Compared by address: the "shader" member has been used already and is not a property.
        if (&member == &shader) continue;
        const ShaderValue* standard = Find(material->GetShader()->properties, member.Key());
        if (!standard) member.Fail(fmt::format("the shader {} has no such property", shader.AsText()));
        ShaderValue value = Parse<ShaderValue>(member);
        // The index tells which kind the variant holds, so a texture given for a numeric property
        // fails here and not when drawing.
        if (value.index() != standard->index()) member.Fail("a texture and numbers cannot stand for each other");
        material->Set(member.Key(), std::move(value));
    }
    return material;
}

template <class T>
uint64_t HashBytes(const T& value) {
    return TextHash()({reinterpret_cast<const char*>(&value), sizeof value});
}

// A shader or a texture is told by its address.
template <class T>
uint64_t HashBytes(const std::shared_ptr<T>& shared) {
    return HashBytes(reinterpret_cast<uintptr_t>(shared.get()));
}

} // namespace

Material::Material(std::string_view shader, std::string name)
    : _name(name.empty() ? std::string(shader) : std::move(name)) {
    SetShader(shader);
}

MaterialPtr Material::Load(std::string_view path) {
    return Resources::Shared<Material>(
        path, [](std::string_view name) { return ParseMaterial(Resources::ParseJson(name), std::string(name)); });
}

// The fingerprint is copied along, and the name plays no part in it, so the copy matches its
// source until one of them changes.
MaterialPtr Material::Copy() const {
    auto copy = std::make_shared<Material>(*this);
    copy->_name += " (Instance)";
    return copy;
}

void Material::SetShader(std::string_view name) {
    _shader = Shader::Find(name);
    // A map's insert skips names that are already there, which is what keeps earlier values.
    _values.insert(_shader->properties.begin(), _shader->properties.end());
    _fingerprint = 0;
}

void Material::Set(std::string_view name, ShaderValue value) {
    if (ShaderValue* known = Find(_values, name))
        *known = std::move(value);
    else
        _values.emplace(name, std::move(value));
    _fingerprint = 0;
}

Vec4 Material::GetVector(std::string_view name) const {
    // get_if yields null both for a missing name and for a property that holds a texture, so both
    // read as zero.
    const Vec4* value = std::get_if<Vec4>(Find(_values, name));
    return value ? *value : Vec4(0);
}

Color Material::GetColor(std::string_view name) const {
    const Vec4 value = GetVector(name);
    return {value.r, value.g, value.b, value.a};
}

TexturePtr Material::GetTexture(std::string_view name) const {
    const TexturePtr* value = std::get_if<TexturePtr>(Find(_values, name));
    return value ? *value : nullptr;
}

uint64_t Material::Fingerprint() const {
    if (!_fingerprint) Summarize();
    return _fingerprint;
}

bool Material::IsOutlined() const {
    if (!_fingerprint) Summarize();
    return _outlined;
}

void Material::Summarize() const {
    uint64_t sum = HashBytes(_shader);
    // Adding makes the order of the values irrelevant. Name and value are mixed through Random
    // first, so that two properties swapping values do not give the same sum.
    for (const auto& [name, value] : _values)
        sum += Random(TextHash()(name) ^ std::visit([](const auto& held) { return HashBytes(held); }, value)).Next();
    // Zero means "not worked out", so the lowest bit is forced on: a sum of 6 is kept as 7.
    _fingerprint = sum | 1;
    _outlined = Vec3(GetVector("_outlineColor")) != Vec3(0);
}

void Read(const Json& json, MaterialPtr& material) {
    if (json.IsText() && !Resources::Exists(json.AsText())) json.Fail("no material " + json.AsText());
    material = json.IsText() ? Material::Load(json.AsText()) : ParseMaterial(json, json.Place());
}

} // namespace mt
