#pragma once

namespace mt {

/// Lets the rules reach the analytics and the screen.
void ConnectRulePorts();

} // namespace mt
