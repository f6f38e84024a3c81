#pragma once

namespace mt {

void RegisterDeveloperComponents();

} // namespace mt
