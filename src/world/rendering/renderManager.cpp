/*
 * Sends a scene's look, from its light, fog and sky to its wind and grading, to the shaders as
 * global values. Both managers load their fields through `Declare` and publish once, in `OnStart`,
 * so a field changed later does not reach the shaders by itself. Each publishes the shared
 * `_lighting` first and then its own settings, and the second one may overwrite part of what the
 * first step wrote.
 */
#include "world/rendering/renderManager.h"

#include "engine/render/Graphics.h"

namespace mt {

// The names are the keys under which the values are stored, and some differ from the shader
// globals that `Publish` writes.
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
    // Stored as `_lightColor` but read by the shaders as `_ambientColor`; renaming either side
    // alone would break the link.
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
    // The sign turns the way the sun faces into the direction back toward it. Without a sun the
    // global keeps whatever value it had.
    if (sun) Graphics::SetGlobal("_lightMain", -sun->Forward());
}

void renderManager::Declare(Fields& fields) {
    _lighting.Declare(fields);
    fields.Required(MT_FIELD(_skyColor));
    fields.Optional(MT_FIELD(_cloudsFade));
    fields.Optional(MT_FIELD(_sunGlow));
}

void renderManager::OnStart() {
    _lighting.Publish();
    Graphics::SetGlobal("_skyColor", _skyColor);
    Graphics::SetGlobal("_cloudsFade", _cloudsFade);
    Graphics::SetGlobal("_sunGlow", _sunGlow);
}

void renderManager_v2::Declare(Fields& fields) {
    _lighting.Declare(fields);
    fields.Optional(MT_FIELD(_lightPower));
    fields.Optional(MT_FIELD(_lightType));
    fields.Optional(MT_FIELD(_lightVector));
    fields.Optional(MT_FIELD(_depthMode));
    fields.Optional(MT_FIELD(_depthCamera));
    fields.Optional(MT_FIELD(_postGrade));
    fields.Optional(MT_FIELD(_contrast));
    fields.Optional(MT_FIELD(_saturation));
    fields.Optional(MT_FIELD(_fogMode));
    fields.Optional(MT_FIELD(_fogHeightMode));
    fields.Optional(MT_FIELD(_fogHeight));
    fields.Optional(MT_FIELD(_fogHeightFalloff));
    fields.Optional(MT_FIELD(_sunLowHorizon));
    fields.Optional(MT_FIELD(_windVector));
    fields.Optional(MT_FIELD(_windPower));
}

void renderManager_v2::SetupShadersLevel() { Graphics::SetShaderDetail(std::nullopt); }

void renderManager_v2::OnStart() {
    _lighting.Publish();
    Graphics::SetGlobal("_lightPower", _lightPower);
    // Has to follow `Publish`, which may have written `_lightMain` from the sun; in vector mode
    // this value wins.
    if (_lightType == LightType::Vector) Graphics::SetGlobal("_lightMain", _lightVector);
    Graphics::SetGlobal("_sunLowHorizon", _sunLowHorizon);
    Graphics::SetGlobal("_windVector", _windVector);
    Graphics::SetGlobal("_windPower", _windPower);

    // Keywords are global, so they are written when false too. Otherwise one turned on earlier
    // would stay on.
    Graphics::SetKeyword("_FOGDIR_ON", _fogMode == FogMode::Directional);
    Graphics::SetKeyword("_FOGHEIGHT_ON", _fogHeightMode == FogHeightMode::Yes);
    Graphics::SetGlobal("_fogHeight", _fogHeight);
    Graphics::SetGlobal("_fogHeightFalloff", _fogHeightFalloff);

    Graphics::SetKeyword("_POST_ON", _postGrade == PostEffectType::Shaders);
    // The grading values are sent only when the shaders do the grading; in other modes the globals
    // are left as they were.
    if (_postGrade == PostEffectType::Shaders) {
        Graphics::SetGlobal("_Contrast", _contrast);
        Graphics::SetGlobal("_Saturation", _saturation);
    }

    // Also turns depth off on the main camera when the mode is another one.
    if (const Ref<Camera> camera = Camera::Main()) camera->keepsDepth = _depthMode == DepthMode::MainCamera;
    // Comes after the main camera's line, so that depth stays on if the custom camera is the main
    // one. This mode relies on `_depthCamera` being set.
    if (_depthMode == DepthMode::Custom) _depthCamera->keepsDepth = true;
    SetupShadersLevel();
}

} // namespace mt
