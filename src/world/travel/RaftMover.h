#pragma once

#include "engine/navigation/Navigation.h"
#include "engine/scene/Singleton.h"

namespace mt {

class LineRenderer;

/// The raft of the world map. It draws the way over the sea, sails it so as to be there when the trip's time is up, and
/// then ends the trip.
class RaftMover : public SceneSingleton<RaftMover> {
public:
    void Declare(Fields& fields) override;

    void SetRaftNearIsland(Vec3 position) { Owner().SetPosition(position); }
    /// The way is found, and drawn, in a later frame.
    void CalculateAndShowRoute(Vec3 start, Vec3 end);
    void ClearRoute();
    /// A resumed trip first puts the raft where it would be with so many seconds left.
    void StartMoving(int64_t timeLeft, bool resume);
    /// The arrival.
    void OnPathEnd();
    /// It has found its way, and its place on it.
    bool IsSailing() const { return _isSailing; }

private:
    Routine MoveRaft(int64_t timeLeft, bool resume);
    /// Puts the raft so far along the path, and tells the index of the point ahead of it.
    size_t PlaceAlongPath(float distance);
    void SailTowards(Vec3 point, float step);

    Ref<LineRenderer> _renderer;
    /// Empty while it is being looked for.
    NavPath _path;
    float _overralDistance = 0;
    bool _showsRoute = false;
    bool _isSailing = false;
};

} // namespace mt
