#pragma once

namespace mt {

class TutorialManager;

/// Looking, walking and the first chest.
void RegisterFirstSteps(TutorialManager& tutorial);
/// The inventory and the craft screen.
void RegisterScreenSteps(TutorialManager& tutorial);
/// Picking up, chopping, the automatic harvest, and the completion that follows it.
void RegisterHarvestSteps(TutorialManager& tutorial);
void RegisterPirateSteps(TutorialManager& tutorial);
void RegisterBuildingSteps(TutorialManager& tutorial);

} // namespace mt
