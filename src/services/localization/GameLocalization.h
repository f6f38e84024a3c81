#pragma once

#include "engine/base/Global.h"
#include "engine/base/Signal.h"
#include "engine/base/Text.h"

namespace mt {

/// Each member's name is that of its table in "Localization".
enum class LanguageType { en, es, pt, ru };

/// The texts of the player's language. A label whose template gives it a key follows the language by itself.
class GameLocalization {
public:
    static inline Global<Signal<>> OnLocalizationChanged;

    /// The key itself when the table has no text for it.
    static std::string Localize(std::string_view key);
    /// Throws, and keeps the old table, when the new one cannot be read.
    static void ChangeLanguage(LanguageType language);
    static LanguageType GetDefaultLanguage();
    static bool IsLoaded();
};

/// With arguments, the text is a format for them: `Localize("added_key_format", count, name)`.
template <class... Args>
std::string Localize(std::string_view key, const Args&... arguments) {
    if constexpr (sizeof...(Args) == 0)
        return GameLocalization::Localize(key);
    else
        return Format(GameLocalization::Localize(key), arguments...);
}

} // namespace mt
