#pragma once

namespace mt {

/// Lets the floors below reach what stands above them: the rules the analytics and the screen, the host its dialogs and
/// scenes, the player's body the HUD.
void ConnectPorts();

} // namespace mt
