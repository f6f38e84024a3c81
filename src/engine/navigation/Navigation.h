#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace mt {

/// Points on the ground, a stride or so apart, from the start to the end.
using NavPath = std::vector<Vec3>;

/// Questions about the ground of the scene's `NavSurface`.
namespace Navigation {

/// The nearest place to stand, however far off. Nothing only when the scene has no walkable ground.
std::optional<Vec3> NearestPoint(Vec3 point);

/// Whether the ground is known. It is not only while its mesh is baked aside (`NavWorld::BakeAside`), which this starts
/// when it is due; a question asked meanwhile waits for it.
bool IsReady();

/// Answers in a later frame, unless the requester is gone by then or has asked again. The path joins the points nearest
/// to the two given; when nothing does, it ends as near as it can. It is empty without walkable ground.
void RequestPath(const Tracked* requester, Vec3 from, Vec3 to, std::function<void(const NavPath&)> answer);

} // namespace Navigation
} // namespace mt
