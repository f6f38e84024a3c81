#pragma once

namespace mt {

/// Pieces, furniture and build mode.
void RegisterBuildingComponents();

} // namespace mt
