#pragma once

namespace mt {

/// Lets templates use all the engine's own component types.
void RegisterEngineComponents();

} // namespace mt
