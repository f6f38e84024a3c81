#pragma once

#include "engine/platform/Preferences.h"

/// Numbers and flags in the preferences. What is missing reads as 0 or false. Nothing in the game uses it.
namespace mt::LocalInformationStorage {

inline void SaveFloat(std::string_view name, float value) { Preferences::SetFloat(name, value); }
inline void SaveInt(std::string_view name, int value) { Preferences::SetInt(name, value); }
inline void SaveBool(std::string_view name, bool value) { SaveInt(name, value ? 1 : 0); }

inline float GetFloat(std::string_view name) { return Preferences::GetFloat(name); }
inline int GetInt(std::string_view name) { return Preferences::GetInt(name); }
inline bool GetBool(std::string_view name) { return GetInt(name) == 1; }

} // namespace mt::LocalInformationStorage
