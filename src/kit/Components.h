#pragma once

namespace mt {

void RegisterInterfaceComponents();

} // namespace mt
