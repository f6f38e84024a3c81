#pragma once

namespace mt {

void RegisterUtilityComponents();

} // namespace mt
