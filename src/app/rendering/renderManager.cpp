/*
 * Reads the look of a scene from its fields and publishes it as shader globals and keywords.
 * `SkyLighting` holds the part that both managers share: each declares it and publishes it first,
 * then adds settings of its own. Publishing happens once, at start, so a field changed later does
 * not reach the shaders from here. The globals are shared by all, so of two managers in a scene
 * the later one to start overwrites the names they have in common.
 */
#include "app/rendering/renderManager.h"

#include "engine/render/Graphics.h"

namespace mt {

// Reads into the same `Fields` as the manager that calls it, so these keys stand beside the
// manager's own and must not clash with them.
void SkyLighting::Declare(Fields& fields) {
    fields.Required("_lightColor", lightColor);
    fields.Required("_shadowColor", shadowColor);
    fields.Required("_fogColor", fogColor);
    fields.Required("_fogSunColor", fogSunColor);
    fields.Optional("_fogDistance", fogDistance);
    fields.Optional("_sunPower", sunPower);
    fields.Optional("_sunSize", sunSize);
    fields.Optional("_noiseTxr", noise);
    fields.Optional("_cubeLUT", colorTable);
    fields.Optional("_skyMat", sky);
    fields.Optional("_lightMain", sun);
}

void SkyLighting::Publish() const {
    Graphics::SetGlobal("_ambientColor", lightColor);
    Graphics::SetGlobal("_shadowColor", shadowColor);
    Graphics::SetGlobal("_fogColor", fogColor);
    Graphics::SetGlobal("_fogSunColor", fogSunColor);
    Graphics::SetGlobal("_fogDistance", fogDistance);
    Graphics::SetGlobal("_sunPower", sunPower);
    Graphics::SetGlobal("_sunSize", sunSize);
    Graphics::SetGlobal("_noiseTxr", noise);
    Graphics::SetGlobal("_cubeLUT", colorTable);
    Graphics::SetSkyMaterial(sky);
    // Negated, so the shaders receive the direction towards the sun rather than the one it faces.
    // Without a sun the global keeps the value it had.
    if (sun) Graphics::SetGlobal("_lightMain", -sun->Forward());
}

void renderManager::Declare(Fields& fields) {
    _lighting.Declare(fields);
    fields.Required("_skyColor", _skyColor);
    fields.Optional("_cloudsFade", _cloudsFade);
    fields.Optional("_sunGlow", _sunGlow);
}

void renderManager::OnStart() {
    _lighting.Publish();
    Graphics::SetGlobal("_skyColor", _skyColor);
    Graphics::SetGlobal("_cloudsFade", _cloudsFade);
    Graphics::SetGlobal("_sunGlow", _sunGlow);
}

void renderManager_v2::Declare(Fields& fields) {
    _lighting.Declare(fields);
    fields.Optional("_lightPower", _lightPower);
    fields.Optional("_lightType", _lightType);
    fields.Optional("_lightVector", _lightVector);
    fields.Optional("_depthMode", _depthMode);
    fields.Optional("_depthCamera", _depthCamera);
    fields.Optional("_postGrade", _postGrade);
    fields.Optional("_contrast", _contrast);
    fields.Optional("_saturation", _saturation);
    fields.Optional("_fogMode", _fogMode);
    fields.Optional("_fogHeightMode", _fogHeightMode);
    fields.Optional("_fogHeight", _fogHeight);
    fields.Optional("_fogHeightFalloff", _fogHeightFalloff);
    fields.Optional("_sunLowHorizon", _sunLowHorizon);
    fields.Optional("_windVector", _windVector);
    fields.Optional("_windPower", _windPower);
}

void renderManager_v2::SetupShadersLevel() { Graphics::SetShaderDetail(std::nullopt); }

void renderManager_v2::OnStart() {
    _lighting.Publish();
    Graphics::SetGlobal("_lightPower", _lightPower);
    // Has to follow `Publish`, which may have set `_lightMain` from the sun; in vector mode this
    // value replaces that one. It is passed as it stands, not negated.
    if (_lightType == LightType::Vector) Graphics::SetGlobal("_lightMain", _lightVector);
    Graphics::SetGlobal("_sunLowHorizon", _sunLowHorizon);
    Graphics::SetGlobal("_windVector", _windVector);
    Graphics::SetGlobal("_windPower", _windPower);

    // Keywords are set either way, on or off, so that one left on earlier does not stay on in a
    // scene that does not want it.
    Graphics::SetKeyword("_FOGDIR_ON", _fogMode == FogMode::Directional);
    Graphics::SetKeyword("_FOGHEIGHT_ON", _fogHeightMode == FogHeightMode::Yes);
    Graphics::SetGlobal("_fogHeight", _fogHeight);
    Graphics::SetGlobal("_fogHeightFalloff", _fogHeightFalloff);

    Graphics::SetKeyword("_POST_ON", _postGrade == PostEffectType::Shaders);
    // Contrast and saturation are published only when the shaders do the grading; otherwise the
    // globals keep their earlier values.
    if (_postGrade == PostEffectType::Shaders) {
        Graphics::SetGlobal("_Contrast", _contrast);
        Graphics::SetGlobal("_Saturation", _saturation);
    }

    // The main camera is told either way, so every other mode takes the depth away from it. The
    // custom camera comes second, and so keeps its depth even if it is the main one.
    if (const Ref<Camera> camera = Camera::Main()) camera->keepsDepth = _depthMode == DepthMode::MainCamera;
    if (_depthMode == DepthMode::Custom) _depthCamera->keepsDepth = true;
    SetupShadersLevel();
}

} // namespace mt
