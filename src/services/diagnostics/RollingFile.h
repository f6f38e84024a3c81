#pragma once

#include <filesystem>
#include <string_view>

namespace mt {

/// A file in the data folder that text is added to. When it is full it becomes "<name>.old", in place of the last.
class RollingFile {
public:
    RollingFile(std::string_view name, uintmax_t maxSize);

    /// These two throw when the disk fails. An entry is never split.
    void Append(std::string_view entry) const;
    void Rotate() const;

private:
    std::filesystem::path _file;
    uintmax_t _maxSize;
};

} // namespace mt
