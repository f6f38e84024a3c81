#pragma once

#include <filesystem>
#include <string_view>

#include "engine/platform/Descriptor.h"
#include "engine/platform/Files.h"

namespace mt {

/// Where everything that the player's device remembers is kept. Every test has an empty one of its own.
namespace DataFolder {

/// The application's folder in $XDG_DATA_HOME, or in ~/.local/share.
std::filesystem::path Usual(std::string_view application);
/// Chooses the folder, before any thread starts. The choice outlasts a restart.
void Use(const std::filesystem::path& folder);
/// Throws when none was chosen.
const std::filesystem::path& Path();

} // namespace DataFolder

/// The folder is held by another running process.
class FolderInUse : public FileError {
public:
    using FileError::FileError;
};

/// Keeps other processes out of a folder, which it makes when needed. A process that dies leaves no lock behind.
class FolderLock {
public:
    /// Throws `FolderInUse` when the folder is taken, and `FileError` when it cannot be made.
    explicit FolderLock(const std::filesystem::path& folder, std::string_view lockFile = "lock");

private:
    Descriptor _file;
};

} // namespace mt
