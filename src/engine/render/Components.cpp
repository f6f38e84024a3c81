/*
 * Registers the render component types in one call, so that a caller needs none of their headers,
 * only this one declaration.
 */
#include "engine/render/Components.h"

#include "engine/render/Camera.h"
#include "engine/render/DistantMerge.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sea.h"
#include "engine/scene/Template.h"

namespace mt {

void RegisterRenderComponents() {
    RegisterComponents<Camera, DistantMerge, Foreground, LineRenderer, LodGroup, MeshRenderer, ParticleEmitter, Sea>();
}

} // namespace mt
