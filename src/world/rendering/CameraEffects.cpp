/*
 * Switches camera and scene effects on and off with their components. `myPostProcess` sets a
 * material on its camera, while `shaderSpecialEvent` sets the global snow inputs and swaps the
 * ground's material, remembering the old one for `OnDisable`. Both publish a camera's rotation to
 * the shaders each frame, under the same global name.
 */
#include "world/rendering/CameraEffects.h"

#include "engine/render/Graphics.h"

namespace mt {
namespace {

void PublishRotation(const Camera& camera) { Graphics::SetGlobal("_camRot", camera.Owner().Angles()); }

} // namespace

void myPostProcess::OnEnable() { Owner().Require<Camera>().effect = EffectMaterial; }

// Unlike `OnEnable`, this accepts a node that has no camera.
void myPostProcess::OnDisable() {
    if (const Ref<Camera> camera = Owner().Get<Camera>()) camera->effect = nullptr;
}

void myPostProcess::OnFrame() {
    if (const Ref<Camera> camera = Camera::Main()) PublishRotation(*camera);
}

void shaderSpecialEvent::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_snowDirection));
    fields.Optional(MT_FIELD(_snowColor));
    fields.Optional(MT_FIELD(_snowTxr));
    fields.Optional(MT_FIELD(_snowBrightness));
    fields.Required("newMaterial", _newMaterial);
    fields.Required("Terrain", _terrain);
    fields.Optional("extraContent", _extraContent);
}

void shaderSpecialEvent::OnEnable() {
    Graphics::SetKeyword("_SNOW_ON", true);
    Graphics::SetGlobal("_snowColor", _snowColor);
    Graphics::SetGlobal("_snowTxr", _snowTxr);
    Graphics::SetGlobal("_snowBrightness", _snowBrightness);
    Graphics::SetGlobal("_snowDirection", _snowDirection);
    if (_extraContent) _extraContent->SetActive(true);
    CoverTerrain();
}

void shaderSpecialEvent::OnDisable() {
    Graphics::SetKeyword("_SNOW_ON", false);
    // The exchange empties the list before the loop, so the next `OnEnable` starts afresh.
    // Renderers that have gone in the meantime are skipped.
    for (const auto& [renderer, material] : std::exchange(_covered, {}))
        if (renderer) renderer->SetMaterial(material);
    if (_extraContent) _extraContent->SetActive(false);
}

void shaderSpecialEvent::OnFrame() {
    if (const auto cameras = Camera::All(); !cameras.empty()) PublishRotation(*cameras.front());
}

void shaderSpecialEvent::CoverTerrain() {
    // The ground comes first below its node, in chunks of one material; the scenery after it has others.
    const auto renderers = _terrain->GetAllInChildren<MeshRenderer>();
    if (renderers.empty()) return;
    // Held in its own variable because the loop replaces the first renderer's material too;
    // comparing with that renderer directly would match no further chunk of the ground.
    const MaterialPtr ground = renderers.front()->SharedMaterial();
    for (const Ref<MeshRenderer>& renderer : renderers)
        if (renderer->SharedMaterial() == ground) {
            _covered.emplace_back(renderer, ground);
            renderer->SetMaterial(_newMaterial);
        }
}

} // namespace mt
