#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/base/Bytes.h"

namespace mt {

/// The player's whole state: each module's encoded record under the module's type hash. Sorted, so that the same state
/// always gives the same bytes.
using SaveMap = std::map<int32_t, Bytes>;

/// An encoded save map with its hash, as the server receives and returns it.
struct StructSaveData {
    Bytes DataByteArray;
    int32_t DataHash = 0;

    auto Serialized() { return std::tie(DataByteArray, DataHash); }
};

/// The save map wrapped in a record. Saves themselves hold the bare map.
struct SaveData {
    SaveMap _savedSates;

    auto Serialized() { return std::tie(_savedSates); }
};

} // namespace mt
