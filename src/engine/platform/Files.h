#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/base/Bytes.h"
#include "engine/base/Error.h"

namespace mt {

class FileError : public Error {
public:
    using Error::Error;
};

/// The player's files: only their owner can read them. Failures throw `FileError`. Safe to use from any thread, each
/// file from one at a time.
namespace Files {

/// Nothing when there is no such file. A file that is there but cannot be read is a failure.
std::optional<Bytes> Read(const std::filesystem::path& file);
/// Makes or replaces a file, and the folders above it. Whenever this fails or the power goes, the file holds either all
/// its old bytes or all the new; once it returns, the new.
void Replace(const std::filesystem::path& file, ByteView bytes);
/// For logs: what is appended survives a crash of the game, but not always one of the machine.
void Append(const std::filesystem::path& file, ByteView bytes);
/// Tells whether there was such a file.
bool Remove(const std::filesystem::path& file);
/// Makes a folder and those above it.
void MakeFolder(const std::filesystem::path& folder);
/// Removes the drafts that a `Replace` cut short by a crash left in the folder, but not in the folders below it. Only
/// for a folder that no other process writes to, such as one under a `FolderLock`.
void ClearDrafts(const std::filesystem::path& folder);

} // namespace Files

/// `Replace` takes the steps from `Create` to `SyncFolder`, `Append` takes `Create` and `Write`, and `Remove` takes
/// `Unlink` and `SyncFolder`.
enum class FileStep { Create, Write, Sync, Rename, Unlink, SyncFolder };

/// Hears of each step before it is taken, for as long as it exists, on the thread that takes it. A test throws
/// `FileError` from it to play a full disk, or ends the process to play a crash.
class FileHook {
public:
    using Receiver = std::function<void(FileStep, const std::filesystem::path& file)>;

    explicit FileHook(Receiver receiver);
    ~FileHook();
    FileHook(const FileHook&) = delete;
    FileHook& operator=(const FileHook&) = delete;

private:
    Receiver _receiver;
};

} // namespace mt
