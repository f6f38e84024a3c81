#include "actors/creatures/Components.h"

#include "actors/ai/AnimalInput.h"
#include "actors/ai/HumanoidInput.h"
#include "actors/ai/HumanoidTutorInput.h"
#include "actors/ai/TraderAI.h"
#include "actors/creatures/IslandMob.h"
#include "actors/death/DieController.h"
#include "actors/death/PlayerDeath.h"
#include "actors/harvest/PlayerAutoHarvester.h"
#include "actors/rig/CharacterAttacker.h"
#include "actors/rig/CharacterMover.h"
#include "actors/weapons/WeaponChanger.h"

namespace mt {

void RegisterCreatureComponents() {
    RegisterComponents<CharacterAttacker, CharacterMover, CharacterStats, MoveStyleManager>();
    RegisterComponents<HumanoidInput, HumanoidTutorInput, Noizer, SafetyInput, StepNoizer, TraderAI, UnSafetyInput>();
    RegisterComponents<AggroIslandMob, BodyHighlight, IslandMob>();
    RegisterComponents<DeadPlayer, DieController, FPDieController, SafetyAnimalDieContorller,
                       UnsafetyAnimalDieContorller>();
    RegisterComponents<EnemyWeapon, WeaponChanger>();
    RegisterComponents<PlayerAutoHarvester>();
}

} // namespace mt
