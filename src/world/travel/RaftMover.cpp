/*
 * Finds a path over the sea, draws it and sails the raft along it at the pace set by the trip's
 * clock. The path arrives by callback and MoveRaft waits for it, so a route must be requested
 * before the raft can sail. Clearing the route wipes the drawn line but keeps the path, so a raft
 * under way sails on.
 */
#include "world/travel/RaftMover.h"

#include "engine/render/LineRenderer.h"
#include "host/Game.h"
#include "rules/world/RaftTravelModule.h"

namespace mt {
namespace {

constexpr float TurnRate = 10;
constexpr float RouteScrollPerFrame = 0.0005f;

} // namespace

void RaftMover::Declare(Fields& fields) { fields.Required(MT_FIELD(_renderer)); }

void RaftMover::CalculateAndShowRoute(Vec3 start, Vec3 end) {
    _path.clear();
    _showsRoute = true;
    Navigation::RequestPath(this, start, end, [this](const NavPath& path) {
        _path = path;
        _overralDistance = 0;
        for (size_t i = 1; i < path.size(); ++i) _overralDistance += glm::distance(path[i - 1], path[i]);
        if (!_showsRoute) return;
        _renderer->points = path;
        for (Vec3& point : _renderer->points) point += Axis::Up;
    });
}

void RaftMover::ClearRoute() {
    _showsRoute = false;
    _renderer->points.clear();
}

void RaftMover::StartMoving(int64_t timeLeft, bool resume) {
    // A routine still running would move the raft as well, and would end the trip a second time.
    StopRoutines();
    Start(MoveRaft(timeLeft, resume));
}

void RaftMover::OnPathEnd() {
    _isSailing = false;
    Rules<RaftTravelModule>().EndTravel();
    ClearRoute();
}

Routine RaftMover::MoveRaft(int64_t timeLeft, bool resume) {
    const auto totalTime = [] { return static_cast<float>(Rules<RaftTravelModule>().GetTotalTime()); };
    while (_path.empty()) co_await NextFrame();
    _isSailing = true;
    // With 25 of 100 seconds left, 0.75 of the way is covered. On a path 40 long the raft is put
    // at 30, and the last 10, sailed at 40 / 100 a second, take the 25 seconds that are left.
    const float covered = resume ? 1 - Clamp01(static_cast<float>(timeLeft) / totalTime()) : 0;
    for (size_t next = resume ? PlaceAlongPath(covered * _overralDistance) : 1; next < _path.size(); ++next) {
        while (glm::distance(Owner().Position(), _path[next]) > 0.01f) {
            // The time is read anew, since the trip may have been made fast.
            SailTowards(_path[next], totalTime() > 0 ? Time::Delta() * _overralDistance / totalTime() : Infinity);
            co_await NextFrame();
        }
    }
    OnPathEnd();
}

// Takes the length of each passed leg off the distance. With legs of 10 and 30, a distance of 30
// leaves 20 for the second leg, and the answer is 2. A distance beyond the end leaves the raft
// where it is and gives the path's size, so the caller has no point left to sail to.
size_t RaftMover::PlaceAlongPath(float distance) {
    for (size_t next = 1; next < _path.size(); ++next) {
        const Vec3 from = _path[next - 1], leg = _path[next] - from;
        if (distance <= glm::length(leg)) {
            Owner().SetPose({from + Normalized(leg) * distance, LookRotation(Flat(leg))});
            return next;
        }
        distance -= glm::length(leg);
    }
    return _path.size();
}

void RaftMover::SailTowards(Vec3 point, float step) {
    Node& raft = Owner();
    raft.SetRotation(Lerp(raft.Rotation(), LookRotation(Flat(point - raft.Position())), Time::Delta() * TurnRate));
    // MoveTowards stops at the point, so even an infinite step lands on it and satisfies the
    // caller's distance test.
    raft.SetPosition(MoveTowards(raft.Position(), point, step));
    Material& dashes = *_renderer->OwnMaterial();
    const float offset = dashes.TextureOffset().x - RouteScrollPerFrame;
    dashes.SetTextureOffset({offset <= -1 ? 0 : offset, 0});
}

} // namespace mt
