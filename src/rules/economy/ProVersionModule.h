#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

struct ProVersionState {
    bool StartGiftSended = false;

    auto Serialized() { return std::tie(StartGiftSended); }
};

/// The paid edition's gift.
class ProVersionModule : public ModuleBase<ProVersionState> {
public:
    using ModuleBase::ModuleBase;

    /// Sends all that the starter pack can hold to the inbox, once in a save, and tells whether this was the time.
    bool GetStartGift();
};

} // namespace mt
