#include "engine/desktop/Alert.h"

#include <string>

#include <SDL.h>

#include "engine/base/Log.h"

namespace mt::Alert {
namespace {

std::function<void(std::string_view, std::string_view)> shower;

} // namespace

std::string Lined(std::string_view text, size_t columns) {
    std::string lined;
    size_t column = 0, lastSpace = std::string::npos;
    for (const char c : text) {
        lined += c;
        if (c == '\n') {
            column = 0;
            lastSpace = std::string::npos;
            continue;
        }
        if (c == ' ') lastSpace = lined.size() - 1;
        // A letter's later bytes take no column.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
        if (column > columns && lastSpace != std::string::npos) {
            lined[lastSpace] = '\n';
            column = 0;
            for (size_t at = lastSpace + 1; at < lined.size(); ++at)
                column += (static_cast<unsigned char>(lined[at]) & 0xC0) != 0x80;
            lastSpace = std::string::npos;
        }
    }
    return lined;
}

void Show(std::string_view title, std::string_view text) {
    Log::Error("{}: {}", title, text);
    if (shower) return shower(title, text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(title).c_str(), Lined(text).c_str(), nullptr))
        Log::Warning("The message cannot be shown: {}", SDL_GetError());
}

void Use(std::function<void(std::string_view, std::string_view)> replacement) { shower = std::move(replacement); }

} // namespace mt::Alert
