#pragma once

#include "engine/scene/Node.h"

namespace mt {

class BuildUnit;
class BuildUnitUI;
struct BuildItem;

/// The structures tab. While it is live, the chosen piece has a preview, which the button "Build" makes real.
class BuildManager : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_buildUnitWindow)); }

private:
    void OnStart() override;
    void OnDisable() override { RemoveAll(); }
    void OnFrame() override;
    void RemoveAll();
    void Commit();

    /// The pattern for the cells, which follow it.
    Ref<BuildUnitUI> _buildUnitWindow;

    const BuildItem* _actualBuildItem = nullptr;
    Ref<BuildUnit> _actualObject;
};

} // namespace mt
