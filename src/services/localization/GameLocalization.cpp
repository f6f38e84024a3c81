/*
 * Holds the table of texts for the current language and looks keys up in it. ChangeLanguage
 * replaces the table as a whole and then tells labels and listeners.
 */
#include "services/localization/GameLocalization.h"

#include "engine/base/Resources.h"
#include "engine/platform/Device.h"
#include "engine/ui/Label.h"
#include "services/settings/SettingsController.h"

namespace mt {
namespace {

using Table = OrderedMap<std::string, std::string>;

// Without a value until a language is loaded, which tells "not loaded" from an empty table.
Global<std::optional<Table>> localizationMap;

} // namespace

std::string GameLocalization::Localize(std::string_view key) {
    if (!*localizationMap) {
        ChangeLanguage(SettingsController::Language());
        Log::Warning("Localization is not initializaed! {}", key);
        return {};
    }
    const std::string* text = Find(**localizationMap, key);
    return text && !text->empty() ? *text : std::string(key);
}

void GameLocalization::ChangeLanguage(LanguageType language) {
    const std::string path = "Localization/" + NameOf(language);
    if (!Resources::Exists(path)) throw Error("Localization at path {} not founded", path);
    const Json texts = Resources::ParseJson(path);
    Table table;
    // A backslash followed by n in the text becomes a real line break. The table is filled aside,
    // so a failure leaves the old one in use.
    for (const Json& text : texts.Members()) table[text.Key()] = ReplaceAll(text.AsText(), "\\n", "\n");
    *localizationMap = std::move(table);
    // Set after the new table is in place, so that labels and listeners read the new texts.
    Label::SetTranslator(Localize);
    OnLocalizationChanged->RaiseGuarded();
}

bool GameLocalization::IsLoaded() { return localizationMap->has_value(); }

// A device language with no member in the enum, such as "de", gives English.
LanguageType GameLocalization::GetDefaultLanguage() {
    return ParseEnum<LanguageType>(Device::Language()).value_or(LanguageType::en);
}

} // namespace mt
