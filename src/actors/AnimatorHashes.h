/*
 * Gives animator parameters compile-time constants, so that code for different rigs can refer to
 * them without spelling out the strings; being inline, each is one object however many sources
 * include it.
 */
#pragma once

#include "engine/animation/AnimatorController.h"

/// The parameters that the player's arms and the creatures' rigs have in common.
namespace mt::AnimatorHashes {

inline constexpr ParameterId MoveSpeed{"MoveSpeed"};
inline constexpr ParameterId MoveDelta{"MoveDelta"};
inline constexpr ParameterId Vert{"Vert"};
inline constexpr ParameterId Hor{"Hor"};
inline constexpr ParameterId State{"State"};
inline constexpr ParameterId Sneak{"Sneak"};
inline constexpr ParameterId Rot{"Rot"};
// Constant and string agree letter for letter, down to the small i here and in isAttack against
// the capital in IsUse. Keep them so when adding one.
inline constexpr ParameterId isRot{"isRot"};
inline constexpr ParameterId isAttack{"isAttack"};
inline constexpr ParameterId AttackID{"AttackID"};
inline constexpr ParameterId AttackSpeed{"AttackSpeed"};
inline constexpr ParameterId IsUse{"IsUse"};
inline constexpr ParameterId UseID{"UseID"};
inline constexpr ParameterId PickUp{"PickUp"};
inline constexpr ParameterId RHWeight{"RHWeight"};
inline constexpr ParameterId LHWeight{"LHWeight"};
inline constexpr ParameterId IsRightChange{"IsRightChange"};
inline constexpr ParameterId IsLeftChange{"IsLeftChange"};
inline constexpr ParameterId WeaponChange{"WeaponChange"};
inline constexpr ParameterId Impact{"Impact"};
inline constexpr ParameterId Death{"Death"};
inline constexpr ParameterId DeathType{"DeathType"};

} // namespace mt::AnimatorHashes
