#pragma once

#include "engine/base/Global.h"
#include "engine/base/Signal.h"
#include "services/localization/GameLocalization.h"

namespace mt {

/// Each member's name is its key in the preferences.
enum class SettingsType { GlobalSettings, Sensetivity, SoundLevel, LanguageNumber, Postprocessing, FpsLock };

/// The device's own settings, which are no part of the save. Each has a pending value that the controls change and a
/// live one that the game reads; applying copies the first to the second.
class SettingsController {
public:
    /// After every pending change and every applying.
    static inline Global<Signal<>> onSettingsUpdated;
    /// Before the pending values are put in force; the host saves the game then.
    static inline Global<Signal<>> onApplying;

    /// Live values. The first throws for the two switches, the second for all the others.
    static float GetSettingsByType(SettingsType type);
    static bool GetSettingsByTypeAsBool(SettingsType type);
    static LanguageType Language();
    static float GetPending(SettingsType type);

    /// A new language applies everything at once.
    static void SetSettingsByType(SettingsType type, float level);
    static void SetSettingsByTypeAsBool(SettingsType type, bool level);

    /// Also saves the game. The frame rate follows at the next change of scene.
    static void ApplySettings();
    static void ApplySoundSettings();
    static void UpdateVolumeLevel();
    /// Chooses settings that suit the device, once for each installation; later it only puts the live quality in force.
    static void SetDeafultOptions();
    /// From 0 to 3.
    static int CheckAndroidDevicePower();
};

} // namespace mt
