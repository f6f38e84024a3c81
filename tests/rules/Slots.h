#pragma once

#include <string>

#include <fmt/format.h>

#include "rules/items/IStorage.h"

namespace mt::test {

/// "res_wood 10, -, tool_axe 1 @75", with the empty slots at the end left out.
inline std::string Describe(const IStorage& storage) {
    std::string text;
    size_t length = 0;
    for (const SharedStack& slot : storage.GetAllElements()) {
        if (!text.empty()) text += ", ";
        if (slot->IsEmpty()) {
            text += '-';
            continue;
        }
        text += fmt::format("{} {}", slot->ItemId(), slot->Count);
        if (slot->Durability() > 0) text += fmt::format(" @{}", slot->Durability());
        length = text.size();
    }
    return text.substr(0, length);
}

} // namespace mt::test
