/*
 * Registers the rendering component classes with the engine in one call; a new component of this
 * folder has to join the list.
 */
#include "world/rendering/Components.h"

#include "world/rendering/CameraEffects.h"
#include "world/rendering/MeshTools.h"
#include "world/rendering/foamCamera.h"
#include "world/rendering/renderManager.h"

namespace mt {

void RegisterRenderingComponents() {
    RegisterComponents<DepthModeTurnOn, foamCamera, LodOptimizer, myPostProcess, renderManager, renderManager_v2,
                       ReverseNormals, shaderSpecialEvent>();
}

} // namespace mt
