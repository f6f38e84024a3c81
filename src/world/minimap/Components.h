#pragma once

namespace mt {

void RegisterMiniMapComponents();

} // namespace mt
