/*
 * Passes questions about the ground to NavWorld, at once for a nearest point and through its queue
 * for a path.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavWorld.h"

namespace mt {

std::optional<Vec3> Navigation::NearestPoint(Vec3 point) {
    if (NavMesh* mesh = NavWorld::Get().Mesh())
        if (const auto spot = mesh->Nearest(point)) return spot->point;
    return std::nullopt;
}

// MeshIfReady comes first because it may start the bake that IsBaking then reports. Without a
// surface this is true.
bool Navigation::IsReady() { return NavWorld::Get().MeshIfReady() || !NavWorld::Get().IsBaking(); }

void Navigation::RequestPath(const Tracked* requester, Vec3 from, Vec3 to, std::function<void(const NavPath&)> answer) {
    NavWorld::Get().Add({requester, from, to, std::move(answer), Time::FrameCount()});
}

} // namespace mt
