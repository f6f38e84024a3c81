/*
 * Registers the component types of the player, the interactions, the island's nodes, the weapons,
 * the stats and the sounds, along with two state behaviours, in a single call. The lists are
 * grouped by subject. A new type has to be added to one of them, and its header included above, to
 * be registered here.
 */
#include "actors/player/Components.h"

#include "actors/StateBehaviours.h"
#include "actors/audio/SceneSounds.h"
#include "actors/input/CustomButton.h"
#include "actors/input/CustomJoyStick.h"
#include "actors/input/CustomTouchPad.h"
#include "actors/interactions/BoxInteraction.h"
#include "actors/interactions/ChopInteraction.h"
#include "actors/interactions/InteractionDetector.h"
#include "actors/interactions/PickupInteraction.h"
#include "actors/nodes/InteractableIslandObject.h"
#include "actors/nodes/IslandBox.h"
#include "actors/nodes/TreeBreaker.h"
#include "actors/player/FPCharacterAttacker.h"
#include "actors/player/FPTargetFinder.h"
#include "actors/player/FPWeaponChanger.h"
#include "actors/player/FirstPersonControl.h"
#include "actors/stats/LocalStats.h"
#include "actors/stats/SharedLogicPlayerStats.h"
#include "actors/stats/SharedLogicXP.h"
#include "actors/stats/StatsTicker.h"
#include "actors/thirdperson/BotInput.h"
#include "actors/thirdperson/CharacterCameraMover.h"
#include "actors/thirdperson/PlayerInput.h"
#include "actors/thirdperson/PlayerTargetFinder.h"
#include "actors/weapons/Bolt.h"
#include "actors/weapons/ImpactEffect.h"
#include "actors/weapons/MeleeWeapon.h"
#include "actors/weapons/RangedWeapon.h"

namespace mt {

void RegisterPlayerComponents() {
    RegisterComponents<CustomButton, CustomJoyStick, CustomTouchPad>();
    RegisterComponents<FirstPersonControl, FPCharacterAttacker, FPTargetFinder, FPWeaponChanger>();
    RegisterComponents<BotInput, CharacterCameraMover, PlayerInput, PlayerTargetFinder>();
    // Only types that can be created are listed: AbstractInteraction leaves Run pure, and
    // HarvestInteraction does not implement it either, so both appear only through their
    // subclasses. InteractionSelector is a plain component that merely shares their header.
    RegisterComponents<BoxInteraction, ChopInteraction, InteractionDetector, InteractionSelector, PickupInteraction,
                       TraderInteraction, UseEventInteraction>();
    // ChestVFX is listed beside IslandBox because it is a component of its own, which the chest
    // refers to optionally.
    RegisterComponents<ChestVFX, InteractableIslandObject, IslandBox, TreeBreaker>();
    RegisterComponents<Bolt, ImpactEffect, MeleeWeapon, RangedWeapon>();
    RegisterComponents<DamageReceiver, Extracter, GameStats, MobDamageReceiver, MobStats, SharedLogicPlayerStats,
                       SharedLogicXP, StatsTicker>();
    RegisterComponents<IslandObjectSoundController, IslandPlaylistController, PlayerStepsSound, SoundStorage>();
    // State behaviours have a registration call of their own and do not belong in the component
    // lists.
    RegisterStateBehaviours<FloatRandomizer, TurnOffParameters>();
}

} // namespace mt
