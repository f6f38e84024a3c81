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
    void InitWay() { Start(DrawWay(_wayRedrawPeriod)); }

private:
    void OnStart() override { Start(GuideNewcomer()); }
    void OnFrame() override;
    void OnTouched(Collider& other) override;

    Routine GuideNewcomer();
    Routine DrawWay(float period);
    void ShowWay();
    /// The line alone may lie behind the player, or out on the sand when he is in the water, or be too short to see
    /// beside the raft; the words say where the raft is whatever the line does. A newer answer takes the place of one
    /// that still waits in the queue, which would send a player who has turned since the wrong way.
    void TellTheWay(const Node& player);

    TemplatePath _arrow;
    float _wayRedrawPeriod = 15;
    Ref<Node> _wayNotifObj;
    std::string _told;
};

} // namespace mt
