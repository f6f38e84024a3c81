#pragma once

#include "engine/render/Shader.h"

namespace mt {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

/// A shader and values for its properties. Materials that are equal are drawn together, so a copy costs nothing until
/// it differs. Setting a property that the shader lacks is harmless, and reading one gives zero.
class Material {
public:
    explicit Material(std::string_view shader, std::string name = {});

    /// The shared material of a resource, such as "Materials/Default". A change to it shows wherever it is used.
    static MaterialPtr Load(std::string_view path);
    /// Named like this one, with " (Instance)" after it.
    MaterialPtr Copy() const;

    const std::string& Name() const { return _name; }
    const std::shared_ptr<const Shader>& GetShader() const { return _shader; }
    /// The values stay; properties that only the new shader has start at its defaults.
    void SetShader(std::string_view name);

    bool HasProperty(std::string_view name) const { return _shader->properties.contains(name); }

    void Set(std::string_view name, ShaderValue value);
    void SetFloat(std::string_view name, float value) { Set(name, Vec4(value, 0, 0, 0)); }
    void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
    void SetColor(std::string_view name, Color value) { Set(name, value.ToVec4()); }
    void SetTexture(std::string_view name, TexturePtr value) { Set(name, std::move(value)); }

    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    TexturePtr GetTexture(std::string_view name) const;
    const ShaderValues& Values() const { return _values; }

    /// How far the main texture, "_texture", is scrolled.
    Vec2 TextureOffset() const { return Vec2(GetVector("_textureOffset")); }
    void SetTextureOffset(Vec2 offset) { Set("_textureOffset", Vec4(offset, 0, 0)); }

    /// The same for materials that draw alike.
    uint64_t Fingerprint() const;
    /// Whether "_outlineColor" is anything but black; its alpha counts for nothing.
    bool IsOutlined() const;

private:
    void Summarize() const;

    std::string _name;
    std::shared_ptr<const Shader> _shader;
    ShaderValues _values;
    // Both are worked out when first asked for after a change.
    mutable uint64_t _fingerprint = 0;
    mutable bool _outlined = false;
};

/// A resource path gives the shared material. An object, written as in a material's file, gives one of its own.
void Read(const Json& json, MaterialPtr& material);

} // namespace mt
