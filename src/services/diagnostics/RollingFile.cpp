/*
 * Appends to a file and sets it aside once it reaches its limit.
 */
#include "services/diagnostics/RollingFile.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace mt {

namespace fs = std::filesystem;

RollingFile::RollingFile(std::string_view name, uintmax_t maxSize)
    : _file(DataFolder::Path() / name), _maxSize(maxSize) {}

void RollingFile::Append(std::string_view entry) const {
    // Checked before writing, so the last entry may pass the limit: 399,990 bytes plus 500 makes
    // 400,490, and the next entry rolls over.
    if (fs::exists(_file) && fs::file_size(_file) >= _maxSize) Rotate();
    Files::Append(_file, AsBytes(entry));
}

void RollingFile::Rotate() const {
    if (fs::exists(_file)) fs::rename(_file, _file.string() + ".old");
}

} // namespace mt
