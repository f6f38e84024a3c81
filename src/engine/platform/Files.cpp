/*
 * Reads and changes files through POSIX calls, turning a failed call into a `FileError` that
 * carries the system's reason. A replacement is written to a draft beside the file, synced, and
 * only then renamed over it, so a reader meets the old bytes or the new. Changes to a folder's
 * entries are followed by a sync of that folder. Before their steps, `Replace`, `Append` and
 * `Remove` call the registered hooks, which may throw to stop the work there.
 */
#include "engine/platform/Files.h"

#include <array>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/platform/Descriptor.h"

namespace mt {
namespace {

namespace fs = std::filesystem;

// Guards `hooks`, and is held while the receivers run. It is recursive so that a receiver may
// itself call `Files`, which announces again on the same thread.
std::recursive_mutex hookMutex;
// Points into living `FileHook` objects. A receiver must not make or destroy a hook, since that
// would change the list during the loop in `Announce`.
std::vector<const FileHook::Receiver*> hooks;

void Announce(FileStep step, const fs::path& file) {
    const std::lock_guard lock(hookMutex);
    for (const FileHook::Receiver* hook : hooks) (*hook)(step, file);
}

// Reads `errno`, so it must come straight after the call it judges, with nothing between them that
// could overwrite the reason.
void Check(bool succeeded, std::string_view action, const fs::path& path) {
    if (succeeded) return;
    const std::string reason = std::generic_category().message(errno);
    throw FileError("cannot {} {}: {}", action, path.string(), reason);
}

// A bare name such as `save.json` has an empty parent path, which `open` would refuse, so it
// stands for the current folder.
fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : "."; }

int OpenForWriting(const fs::path& file, int flags) {
    Files::MakeFolder(FolderOf(file));
    const int number = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, S_IRUSR | S_IWUSR);
    Check(number >= 0, "create", file);
    return number;
}

// One `write` may take only part of the bytes. The view shrinks by what was taken, and a call
// interrupted by a signal is tried again with the same bytes.
void WriteAll(const Descriptor& descriptor, ByteView bytes, const fs::path& file) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor.Number(), bytes.data(), bytes.size());
        Check(written > 0 || errno == EINTR, "write", file);
        if (written > 0) bytes = bytes.subspan(size_t(written));
    }
}

// A rename, a new folder or a removal lives in the parent folder's entries, which syncing the file
// itself need not put on the disk.
void SyncFolderOf(const fs::path& path) {
    const Descriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems have no way to sync a folder.
    Check(folder.IsOpen() && (fsync(folder.Number()) == 0 || errno == EINVAL), "sync the folder of", path);
}

} // namespace

std::optional<Bytes> Files::Read(const fs::path& file) {
    // An empty file gives empty bytes, not `nullopt`.
    const Descriptor descriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!descriptor.IsOpen() && errno == ENOENT) return std::nullopt;
    Check(descriptor.IsOpen(), "open", file);
    Bytes bytes;
    std::array<uint8_t, 16384> block;
    // Only 0, the end of the file, ends the loop. An interrupted read gives -1, adds nothing and
    // goes round again.
    while (const ssize_t count = read(descriptor.Number(), block.data(), block.size())) {
        Check(count > 0 || errno == EINTR, "read", file);
        if (count > 0) bytes.insert(bytes.end(), block.begin(), block.begin() + count);
    }
    return bytes;
}

namespace {

constexpr std::string_view DraftExtension = ".tmp";

} // namespace

void Files::Replace(const fs::path& file, ByteView bytes) {
    // A fixed name, so that crashes leave one stray file at most, which the next start clears.
    const fs::path draft = fs::path(file) += DraftExtension;
    try {
        Announce(FileStep::Create, file);
        // `O_TRUNC` matters when a longer draft is left from a crash: without it, the old tail
        // would follow the new bytes.
        const Descriptor descriptor(OpenForWriting(draft, O_TRUNC));
        Announce(FileStep::Write, file);
        WriteAll(descriptor, bytes, file);
        Announce(FileStep::Sync, file);
        // This must come before the rename, or a power cut could leave the new name on a file
        // whose bytes never reached the disk.
        Check(fsync(descriptor.Number()) == 0, "sync", file);
        Announce(FileStep::Rename, file);
        Check(rename(draft.c_str(), file.c_str()) == 0, "replace", file);
    } catch (...) {
        unlink(draft.c_str());
        throw;
    }
    // Outside the `try`, since the draft has become the file by now. A failure from here on still
    // throws, though the file already holds the new bytes.
    Announce(FileStep::SyncFolder, file);
    SyncFolderOf(file);
}

void Files::Append(const fs::path& file, ByteView bytes) {
    Announce(FileStep::Create, file);
    const Descriptor descriptor(OpenForWriting(file, O_APPEND));
    Announce(FileStep::Write, file);
    WriteAll(descriptor, bytes, file);
}

bool Files::Remove(const fs::path& file) {
    Announce(FileStep::Unlink, file);
    if (unlink(file.c_str()) != 0) {
        Check(errno == ENOENT, "remove", file);
        return false;
    }
    Announce(FileStep::SyncFolder, file);
    SyncFolderOf(file);
    return true;
}

void Files::MakeFolder(const fs::path& folder) {
    std::error_code ignored;
    if (fs::is_directory(folder, ignored)) return;
    // Parents come first: `a/b/c` makes `a`, then `a/b`, then itself. The recursion stops at a
    // folder that exists, at a bare name, or at the root, which has no relative path.
    if (folder.has_parent_path() && folder.has_relative_path()) MakeFolder(folder.parent_path());
    if (mkdir(folder.c_str(), S_IRWXU) == 0)
        SyncFolderOf(folder);
    else
        Check(errno == EEXIST && fs::is_directory(folder, ignored), "create the folder", folder);
}

FileHook::FileHook(Receiver receiver) : _receiver(std::move(receiver)) {
    const std::lock_guard lock(hookMutex);
    hooks.push_back(&_receiver);
}

// Waits for the lock, so no other thread is still inside the receiver when it is destroyed.
FileHook::~FileHook() {
    const std::lock_guard lock(hookMutex);
    std::erase(hooks, &_receiver);
}

void Files::ClearDrafts(const fs::path& folder) {
    std::error_code failed;
    // Gathered first and removed afterwards, so that the folder does not change under the
    // iterator. A folder that cannot be opened yields no drafts and no error.
    std::vector<fs::path> drafts;
    // Only the folder itself, where the saves are: a player may have pointed the game at a folder of their own, and a
    // draft left below it is written over by the next save of its file all the same.
    for (auto entry = fs::directory_iterator(folder, failed); !failed && entry != fs::end(entry);
         entry.increment(failed))
        if (entry->is_regular_file(failed) && entry->path().extension() == DraftExtension) drafts.push_back(*entry);
    for (const fs::path& draft : drafts) Remove(draft);
}

} // namespace mt
