#pragma once

#include "actors/interactions/BoxInteraction.h"

/// What a carcass and the player's corpse share: a body that is opened like a box, and outlined until it is closed.
namespace mt::Remains {

/// The body is reached through its box collider, which should cover it as it lies.
BoxInteraction& Offer(Node& body, int inventoryId, std::string nameKey);
/// Empty, and no longer on show.
bool IsPickedClean(int inventoryId);
void Close(Node& body);

} // namespace mt::Remains
