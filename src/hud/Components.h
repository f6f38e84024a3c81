#pragma once

namespace mt {

/// The HUD's, with its notices, hints and mini map.
void RegisterHudComponents();

} // namespace mt
