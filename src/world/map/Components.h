#pragma once

namespace mt {

/// Those of the world map and of the trips on it.
void RegisterWorldMapComponents();

} // namespace mt
