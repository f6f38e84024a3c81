#pragma once

#include <cstddef>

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
} // namespace mt
