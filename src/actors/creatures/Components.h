#pragma once

namespace mt {

/// Creatures with their rigs and brains, death, and the harvester.
void RegisterCreatureComponents();

} // namespace mt
