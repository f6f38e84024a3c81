#pragma once

namespace mt {

void RegisterScreenComponents();

} // namespace mt
