#pragma once

namespace mt {

void RegisterGenerationComponents();

} // namespace mt
