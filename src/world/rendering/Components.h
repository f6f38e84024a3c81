#pragma once

namespace mt {

void RegisterRenderingComponents();

} // namespace mt
