/*
 * Tells the sea which renderers shape its shore, scanning the scene only after `NeedUpdate` has
 * been set. Below the lowest foam quality the component disables itself before it subscribes to
 * anything.
 */
#include "world/rendering/foamCamera.h"

#include "actors/nodes/InteractableIslandObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"

namespace mt {
namespace {

constexpr int LowestFoamQuality = 3;

} // namespace

void foamCamera::OnStart() {
    if (Graphics::Quality() < LowestFoamQuality) {
        SetEnabled(false);
        return;
    }
    *NeedUpdate = true;
    InteractableIslandObject::OnGone->Add(this, [] { *NeedUpdate = true; });
}

void foamCamera::OnFrame() {
    // Reading the flag also clears it, so several changes before one frame cost a single scan.
    if (!std::exchange(*NeedUpdate, false)) return;
    const float seaLevel = Owner().Position().y;
    for (const Ref<MeshRenderer>& renderer : Scene::FindAll<MeshRenderer>())
        if (_layers.Has(renderer->Owner().GetLayer()))
            renderer->SetShapesShore(renderer->Owner().Position().y < seaLevel);
}

} // namespace mt
