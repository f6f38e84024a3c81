#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// The raft at an island's shore. It shows a new player the way to it, and offers to sail whenever they step aboard.
class IslandRaft : public Component {
public:
    void Declare(Fields& fields) override;

    static void GoToWorldMap();
    /// Hangs the arrow over the raft, for the rest of the scene.
    void InstantiateTarget() const;

private:
    void OnStart() override { Start(GuideNewcomer()); }
    void OnTouched(Collider& other) override;

    Routine GuideNewcomer();

    TemplatePath _arrow;
};

} // namespace mt
