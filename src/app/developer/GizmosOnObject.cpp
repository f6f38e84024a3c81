#include "app/developer/GizmosOnObject.h"

#include "engine/scene/Node.h"

namespace mt {
namespace {

/// See-through, so that what it marks shows.
constexpr Color BallColor{1, 1, 1, 0.35f};

} // namespace

void GizmosOnObject::DrawGizmos(Gizmos& gizmos) { gizmos.Sphere(Owner().Position(), radius, BallColor); }

} // namespace mt
