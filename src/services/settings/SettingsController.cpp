/*
 * Keeps each setting twice in the preferences: the live value under the type's name, and the
 * pending one under that name with "_preset" added. The setters write only pending values, and
 * ApplySettings copies them to the live keys and hands quality and volume to the engine.
 * SetDeafultOptions fills the pending values from a preset on the first run and has them applied
 * by setting the language last.
 */
#include "services/settings/SettingsController.h"

#include "engine/audio/Audio.h"
#include "engine/base/Error.h"
#include "engine/base/Names.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"

namespace mt {
namespace {

using enum SettingsType;

constexpr std::string_view IsQualityOverrided = "IsQualityOverrided";
constexpr int64_t CounterOfFullHDPixels = 1920 * 1080;

struct SettingsPreset {
    float Quality;
    float Sensetivity = 5;
    float SoundLevel = 1;
};

// Each gives only the quality; sensitivity and sound keep the defaults of the struct, 5 and 1.
constexpr SettingsPreset Presets[] = {{0}, {2}, {5}};

std::string PendingKey(SettingsType type) { return NameOf(type) + "_preset"; }

// Switches are stored as integers and the other settings as floats, so each getter turns away the
// types of the other kind.
void CheckKind(SettingsType type, bool isSwitch) {
    if ((type == Postprocessing || type == FpsLock) != isSwitch) throw Error("type {} is out of range", NameOf(type));
}

// Used when the preferences hold no value yet. The pending and the live default differ for sound,
// 0 against 1, and for language.
float DefaultOf(SettingsType type, bool pending) {
    switch (type) {
        case GlobalSettings: return 3;
        case Sensetivity: return 5;
        case SoundLevel: return pending ? 0 : 1;
        default: return pending ? 0 : static_cast<float>(GameLocalization::GetDefaultLanguage());
    }
}

} // namespace

float SettingsController::GetSettingsByType(SettingsType type) {
    CheckKind(type, false);
    return Preferences::GetFloat(NameOf(type), DefaultOf(type, false));
}

bool SettingsController::GetSettingsByTypeAsBool(SettingsType type) {
    CheckKind(type, true);
    return Preferences::GetInt(NameOf(type)) != 0;
}

float SettingsController::GetPending(SettingsType type) {
    return Preferences::GetFloat(PendingKey(type), DefaultOf(type, true));
}

LanguageType SettingsController::Language() {
    const int last = static_cast<int>(LanguageType::ru);
    // A stored number outside the range still gives a valid language: -1 becomes 0, and anything
    // above ru becomes ru. This relies on ru being the last member of the enum.
    return static_cast<LanguageType>(std::clamp(FloorToInt(GetSettingsByType(LanguageNumber)), 0, last));
}

void SettingsController::SetSettingsByType(SettingsType type, float level) {
    Preferences::SetFloat(PendingKey(type), level);
    // Applies every pending value, not just the language, so changes still waiting in the other
    // controls take effect too. onSettingsUpdated is then raised twice, once by ApplySettings and
    // once below.
    if (type == LanguageNumber) ApplySettings();
    onSettingsUpdated->RaiseGuarded();
}

void SettingsController::SetSettingsByTypeAsBool(SettingsType type, bool level) {
    Preferences::SetInt(PendingKey(type), level);
    onSettingsUpdated->RaiseGuarded();
}

void SettingsController::ApplySettings() {
    // Raised first, while the live keys still hold the old values.
    onApplying->RaiseGuarded();
    Graphics::SetQuality(FloorToInt(GetPending(GlobalSettings)));
    Log::Info(" level in settings = {}", Graphics::Quality());
    // Stores the quality read back from Graphics, so the live value is the level in force rather
    // than the one asked for.
    Preferences::SetFloat(NameOf(GlobalSettings), static_cast<float>(Graphics::Quality()));
    for (const SettingsType type : {Sensetivity, LanguageNumber}) Preferences::SetFloat(NameOf(type), GetPending(type));
    for (const SettingsType type : {Postprocessing, FpsLock})
        Preferences::SetInt(NameOf(type), Preferences::GetInt(PendingKey(type)));
    ApplySoundSettings();
    onSettingsUpdated->RaiseGuarded();
}

void SettingsController::ApplySoundSettings() {
    Preferences::SetFloat(NameOf(SoundLevel), GetPending(SoundLevel));
    // Must follow the store above, since it reads the live level.
    UpdateVolumeLevel();
}

void SettingsController::UpdateVolumeLevel() {
    Audio::SetMasterVolume(GetSettingsByType(SoundLevel));
    Audio::SetMusicVolume(GetSettingsByType(SoundLevel));
}

void SettingsController::SetDeafultOptions() {
    if (Preferences::GetInt(IsQualityOverrided) == 1)
        return Graphics::SetQuality(FloorToInt(GetSettingsByType(GlobalSettings)));
    // Powers 0 and 1 both take the first preset, 2 the second and 3 the third. Power 3 gives index
    // 2, so quality 5.
    const SettingsPreset& preset = Presets[std::clamp(CheckAndroidDevicePower() - 1, 0, 2)];
    SetSettingsByType(GlobalSettings, preset.Quality);
    SetSettingsByType(Sensetivity, preset.Sensetivity);
    SetSettingsByType(SoundLevel, preset.SoundLevel);
    // Must stay the last of the four, because setting the language applies whatever is pending at
    // that moment.
    SetSettingsByType(LanguageNumber, static_cast<float>(GameLocalization::GetDefaultLanguage()));
    Preferences::SetInt(IsQualityOverrided, 1);
}

// On a desktop a graphics processor stands for both a recent system and capable shaders.
int SettingsController::CheckAndroidDevicePower() {
    // The product is taken in 64 bits so that it cannot overflow an int. A screen of exactly 1920
    // by 1080 does not count as large; 2560 by 1440 does.
    const bool largeScreen = int64_t{Screen::Size().x} * Screen::Size().y > CounterOfFullHDPixels;
    return (Device::IsPowerful() ? 2 : 0) + (largeScreen ? 1 : 0);
}

} // namespace mt
