#pragma once

namespace mt {

void RegisterPhysicsComponents();

} // namespace mt
