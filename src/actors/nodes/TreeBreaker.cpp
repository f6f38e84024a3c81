/*
 * Switches the materials of all mesh renderers at and below the node to a dissolving shader, fades
 * them out and then destroys the node.
 */
#include "actors/nodes/TreeBreaker.h"

#include "engine/render/MeshRenderer.h"

namespace mt {

void TreeBreaker::DestroyThis() {
    std::vector<MaterialPtr> materials;
    for (const Ref<MeshRenderer>& renderer : Owner().GetAllInChildren<MeshRenderer>()) {
        materials.push_back(renderer->OwnMaterial());
        materials.back()->SetShader("Quorrel/vegetation_Dissolve");
    }
    const auto dissolve = [materials](float left) {
        for (const MaterialPtr& material : materials) material->SetFloat("_dissolve", left);
    };
    // Sets the starting value at once, without waiting for the animation's first step.
    dissolve(0.5f);
    Animate(0.5f, 0.0f, TerminateSpeed, dissolve).Then([this] { Owner().Destroy(); });
}

} // namespace mt
