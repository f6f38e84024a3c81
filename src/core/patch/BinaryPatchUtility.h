#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Error.h"

namespace mt {

class PatchError : public Error {
public:
    using Error::Error;
};

/// Binary differences by the bsdiff algorithm. docs/formats.md gives the layout of a patch.
namespace BinaryPatchUtility {

/// The most that one compressed block of a patch may expand to. Plain blocks are bounded by the patch's own size.
inline constexpr size_t MaxExpandedBlockSize = size_t{16} << 20;

/// A patch with plain blocks that turns the old data into the new.
Bytes Create(ByteView oldData, ByteView newData);
/// The new data. The patch may be any bytes at all: a bad one throws `PatchError`.
Bytes Apply(ByteView oldData, ByteView patch);

} // namespace BinaryPatchUtility

/// Old data whose suffixes are sorted once, for any number of patches from it. Sorting is most of the work of a patch,
/// so it can be done ahead of time, on another thread.
class PatchSource {
public:
    explicit PatchSource(Bytes data);

    const Bytes& Data() const { return _data; }
    /// The same patch as `BinaryPatchUtility::Create` from this data.
    Bytes PatchTo(ByteView newData) const;

private:
    Bytes _data;
    /// The start of every suffix, in ascending order, the empty one first.
    std::vector<int32_t> _suffixes;
};

} // namespace mt
