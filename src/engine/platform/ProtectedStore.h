#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mt {

/// Secrets in the data folder, encrypted with a key that is made for this installation. A store that is damaged, or has
/// lost its key, is logged and reads as empty. A change is on the disk when its call returns, or throws `FileError`.
namespace ProtectedStore {

std::optional<std::string> Get(std::string_view name);
/// The value may hold any bytes.
void Set(std::string_view name, std::string_view value);
void Remove(std::string_view name);

} // namespace ProtectedStore
} // namespace mt
