#pragma once

#include <cstdint>
#include <optional>
#include <tuple>

#include "engine/base/Bytes.h"

namespace mt {

class PatchSource;

/// Progress that the server has not acknowledged: a patch from a state that it holds to the current one.
struct SaveDeltaStruct {
    /// The hash of `Data`.
    int32_t OwnHash = 0;
    /// The hash of the state that the patch was made against.
    int32_t HashAppliedTo = 0;
    Bytes Data;

    auto Serialized() { return std::tie(OwnHash, HashAppliedTo, Data); }

    static SaveDeltaStruct Between(ByteView oldState, ByteView newState);
    /// The same from a state that is ready to patch from.
    static SaveDeltaStruct Between(const PatchSource& oldState, ByteView newState);
    /// Reads a stored record; nothing when it is nil. Throws when it is damaged.
    static std::optional<SaveDeltaStruct> Decode(ByteView stored);

    bool AppliesTo(ByteView state) const;
};

} // namespace mt
