#pragma once

namespace mt {

void RegisterNavigationComponents();

} // namespace mt
