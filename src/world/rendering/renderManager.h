#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace mt {

/// What both render managers say of a scene's light, haze and sky. It holds until another scene says otherwise.
struct SkyLighting {
    Color lightColor, shadowColor, fogColor, fogSunColor;
    float fogDistance = 0.07f, sunPower = 1, sunSize = 1;
    TexturePtr noise, colorTable;
    MaterialPtr sky;
    /// The sun shines along this node's forward axis.
    Ref<Node> sun;

    void Declare(Fields& fields);
    void Publish() const;
};

/// The plain way to light a scene.
class renderManager : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnStart() override;

    SkyLighting _lighting{.sunPower = 1.5f};
    Color _skyColor;
    float _cloudsFade = 0.75f;
    float _sunGlow = 1;
};

/// Lights a scene, and also sets its wind, its kind of fog and its colour grade.
class renderManager_v2 : public Component {
public:
    enum class LightType { Vector, preRender };
    enum class DepthMode { None, MainCamera, Custom };
    enum class PostEffectType { None, Shaders };
    enum class FogMode { Simple, Directional };
    enum class FogHeightMode { No, Yes };

    void Declare(Fields& fields) override;

    /// Ties the shaders' detail to the quality level, through all later changes of the settings too.
    static void SetupShadersLevel();

private:
    void OnStart() override;

    SkyLighting _lighting{.sunSize = 10};
    float _lightPower = 1;
    LightType _lightType = LightType::preRender;
    /// Towards the sun.
    Vec3 _lightVector;
    DepthMode _depthMode = DepthMode::MainCamera;
    Ref<Camera> _depthCamera;
    PostEffectType _postGrade = PostEffectType::Shaders;
    float _contrast = 3;
    float _saturation = 1;
    FogMode _fogMode = FogMode::Simple;
    FogHeightMode _fogHeightMode = FogHeightMode::No;
    float _fogHeight = 2;
    float _fogHeightFalloff = 20;
    float _sunLowHorizon = 1;
    Vec3 _windVector;
    float _windPower = 1;
};

} // namespace mt
