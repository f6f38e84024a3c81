#pragma once

namespace mt {

void RegisterServiceComponents();

} // namespace mt
