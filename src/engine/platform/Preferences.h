#pragma once

#include <string>
#include <string_view>

namespace mt {

/// Small values that belong to the device, kept in the data folder. A key that is absent, or holds another kind of
/// value, reads as the fallback.
namespace Preferences {

bool Has(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetText(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetText(std::string_view key, std::string_view value);
void Remove(std::string_view key);

/// Writes the changes now. The main loop does so by itself within a second, and on pause and quit. A failure is logged,
/// and the changes wait for the next call.
bool Save();

} // namespace Preferences
} // namespace mt
