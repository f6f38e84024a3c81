#pragma once

#include "engine/scene/Singleton.h"
#include "engine/ui/Forward.h"

namespace mt {

class TessarySharedLogic;

/// Shows, while the game is still starting, that the server has long been out of reach, or at once that it has turned
/// the game away.
class StatusesShower : public SingletonTrellact<StatusesShower> {
public:
    static constexpr bool MadeFromTemplate = true;

    void Declare(Fields& fields) override;
    void Init(Ref<TessarySharedLogic> sharedLogic) { _sharedLogic = std::move(sharedLogic); }

private:
    void OnFrame() override;

    Ref<Image> _blockImage;
    Ref<Image> _noWifiImage;
    Ref<Label> _title;
    Ref<Label> _description;
    Ref<TessarySharedLogic> _sharedLogic;
};

} // namespace mt
