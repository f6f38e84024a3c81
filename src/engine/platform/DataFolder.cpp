#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "engine/platform/Files.h"

namespace mt {
namespace {

namespace fs = std::filesystem;

fs::path dataFolder;

int OpenLockFile(const fs::path& folder, std::string_view name) {
    Files::MakeFolder(folder);
    const fs::path file = folder / name;
    const int number = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (number < 0) {
        // A folder that takes no new file is told as the folder; a file there that cannot be written, as the file.
        const int error = errno;
        const bool there = fs::exists(file);
        throw FileError("cannot write {}{}: {}", there ? "" : "in ", there ? file.string() : folder.string(),
                        std::generic_category().message(error));
    }
    return number;
}

} // namespace

fs::path DataFolder::Usual(std::string_view application) {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / application;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share" / application;
    throw FileError("there is no place for the data folder: neither XDG_DATA_HOME nor HOME is set");
}

void DataFolder::Use(const fs::path& folder) { dataFolder = fs::absolute(folder); }

const fs::path& DataFolder::Path() {
    if (dataFolder.empty()) throw Error("no data folder has been chosen");
    return dataFolder;
}

FolderLock::FolderLock(const fs::path& folder, std::string_view lockFile) : _file(OpenLockFile(folder, lockFile)) {
    // A file system without locks is no reason to keep the player out.
    if (flock(_file.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw FolderInUse("the data folder {} is in use by another running copy", folder.string());
}

} // namespace mt
