#pragma once

#include "engine/render/Mesh.h"

namespace mt {

/// Darkens the vertices that see little of the sky, by up to `strength`. With `grounded`, all below y = 0 is solid.
void BakeAmbientShade(Mesh& mesh, float strength, bool grounded);

} // namespace mt
