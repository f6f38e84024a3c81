#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"

namespace mt {

/// Merges the larger meshes below its node when it starts. They must not move within it afterwards.
class RealTimeStaticBatching : public Component {
public:
    static constexpr size_t LeastVertices = 300;

    std::vector<Ref<MeshRenderer>> Candidates() const {
        auto renderers = Owner().GetAllInChildren<MeshRenderer>(Inactive::Include);
        std::erase_if(renderers, [](const Ref<MeshRenderer>& renderer) {
            const MeshPtr& mesh = renderer->GetMesh();
            return !mesh || !renderer->Bones().empty() || mesh->Vertices().size() < LeastVertices;
        });
        return renderers;
    }

private:
    void OnStart() override { MeshRenderer::MergeStatic(Owner(), Candidates()); }
};

} // namespace mt
