#pragma once

namespace mt {

void RegisterTutorialComponents();

} // namespace mt
