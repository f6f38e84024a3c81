#include "engine/desktop/Alert.h"

#include <string>

#include <SDL.h>

#include "engine/base/Log.h"

namespace mt::Alert {
namespace {

std::function<void(std::string_view, std::string_view)> shower;

} // namespace

void Show(std::string_view title, std::string_view text) {
    Log::Error("{}: {}", title, text);
    if (shower) return shower(title, text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(title).c_str(), std::string(text).c_str(), nullptr))
        Log::Warning("The message cannot be shown: {}", SDL_GetError());
}

void Use(std::function<void(std::string_view, std::string_view)> replacement) { shower = std::move(replacement); }

} // namespace mt::Alert
