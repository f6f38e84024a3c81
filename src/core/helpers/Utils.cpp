/*
 * Strips bracketed groups from texts and node names, copying everything else one character at a
 * time.
 */
#include "core/helpers/Utils.h"

#include "engine/scene/Node.h"

namespace mt {

std::string Utils::RemoveBracketsInText(std::string_view txt) {
    std::string result;
    for (size_t i = 0; i < txt.size(); ++i) {
        // A group does not reach across lines.
        const size_t end = txt[i] == '(' ? txt.find_first_of(")\n", i) : std::string_view::npos;
        // A '(' with no ')' on its line is copied as it is. A group ends at the first ')', so
        // "a(b(c)d)" gives "ad)".
        if (end != std::string_view::npos && txt[end] == ')')
            i = end;
        else
            result += txt[i];
    }
    // When only spaces are left, the search gives `npos`, and adding 1 wraps it to 0, which erases
    // them all.
    result.erase(result.find_last_not_of(' ') + 1);
    return result;
}

void Utils::RemoveBracketsFromName(Node& node) { node.SetName(RemoveBracketsInText(node.Name())); }

} // namespace mt
