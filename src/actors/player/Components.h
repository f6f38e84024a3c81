#pragma once

namespace mt {

/// The player's body and controls, tools, and all that they act on.
void RegisterPlayerComponents();

} // namespace mt
