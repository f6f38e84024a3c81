#pragma once

#include "engine/model/Model.h"

namespace mt {

/// Shows a workshop whole or broken. A broken one cannot be removed.
class FabriqueStateSwitcher : public Component {
public:
    void Declare(Fields& fields) override;

    void Setup(int fabriqueId);
    /// Whole, then broken.
    std::array<ModelData::Order, 2> Looks() const { return {{{NormalMesh.path}, {BrokenMesh.path}}}; }

private:
    void UpdateState();

    Ref<Model> _look;
    ModelPath NormalMesh, BrokenMesh;

    int _currentFabriqueId = -1;
    std::optional<bool> _shownBroken;
};

} // namespace mt
