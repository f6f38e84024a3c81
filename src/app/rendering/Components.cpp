/*
 * Registers the rendering components in one call; a component type missing from this list is not
 * registered here.
 */
#include "app/rendering/Components.h"

#include "app/rendering/CameraEffects.h"
#include "app/rendering/MeshTools.h"
#include "app/rendering/foamCamera.h"
#include "app/rendering/renderManager.h"

namespace mt {

void RegisterRenderingComponents() {
    RegisterComponents<DepthModeTurnOn, foamCamera, LodOptimizer, myPostProcess, renderManager, renderManager_v2,
                       ReverseNormals, shaderSpecialEvent>();
}

} // namespace mt
