#pragma once

namespace mt {

void RegisterIslandComponents();

} // namespace mt
