/*
 * Builds save deltas and checks them when they come back. Both ways of making one end in Holding,
 * which stamps the patch with its own hash and its base state's; Decode checks the first hash and
 * AppliesTo the second.
 */
#include "core/patch/SaveDeltaStruct.h"

#include "core/HashHelper.h"
#include "core/patch/BinaryPatchUtility.h"
#include "core/serialization/Serializer.h"

namespace mt {

namespace {

SaveDeltaStruct Holding(Bytes patch, ByteView oldState) {
    // Braced initialisers run left to right, so the patch is hashed before it is moved away.
    return {HashHelper::ComputeHash(patch), HashHelper::ComputeHash(oldState), std::move(patch)};
}

} // namespace

SaveDeltaStruct SaveDeltaStruct::Between(ByteView oldState, ByteView newState) {
    return Holding(BinaryPatchUtility::Create(oldState, newState), oldState);
}

SaveDeltaStruct SaveDeltaStruct::Between(const PatchSource& oldState, ByteView newState) {
    return Holding(oldState.PatchTo(newState), oldState.Data());
}

std::optional<SaveDeltaStruct> SaveDeltaStruct::Decode(ByteView stored) {
    auto delta = Serializer::Deserialize<std::optional<SaveDeltaStruct>>(stored);
    if (delta && delta->OwnHash != HashHelper::ComputeHash(delta->Data)) throw PatchError("Save delta was modifed");
    return delta;
}

bool SaveDeltaStruct::AppliesTo(ByteView state) const { return HashAppliedTo == HashHelper::ComputeHash(state); }

} // namespace mt
