#include "core/patch/SaveDeltaStruct.h"

#include "core/HashHelper.h"
#include "core/patch/BinaryPatchUtility.h"
#include "core/serialization/Serializer.h"

namespace mt {

SaveDeltaStruct SaveDeltaStruct::Between(ByteView oldState, ByteView newState) {
    Bytes patch = BinaryPatchUtility::Create(oldState, newState);
    return {HashHelper::ComputeHash(patch), HashHelper::ComputeHash(oldState), std::move(patch)};
}

std::optional<SaveDeltaStruct> SaveDeltaStruct::Decode(ByteView stored) {
    auto delta = Serializer::Deserialize<std::optional<SaveDeltaStruct>>(stored);
    if (delta && delta->OwnHash != HashHelper::ComputeHash(delta->Data)) throw PatchError("Save delta was modifed");
    return delta;
}

bool SaveDeltaStruct::AppliesTo(ByteView state) const { return HashAppliedTo == HashHelper::ComputeHash(state); }

} // namespace mt
