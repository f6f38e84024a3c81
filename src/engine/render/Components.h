#pragma once

namespace mt {

void RegisterRenderComponents();

} // namespace mt
