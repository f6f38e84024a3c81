#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Forward.h"
#include "kit/RedrawOnChange.h"

namespace mt {

class FurnUnit;
class FurnUnitUI;
struct FurnituresItems;

/// The furniture tab: lists what the player carries, previews the chosen piece, and places it at "Build".
class FurnManager : public Component {
public:
    void Declare(Fields& fields) override;

private:
    struct Cell {
        const FurnituresItems* item;
        Ref<FurnUnitUI> view;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    /// The counts of the kinds that the player holds.
    void RefreshCells();
    void MakePreview();
    void DestroyActual();
    void Place();
    /// How many of the chosen kind there may be, unless there is no limit, and how many there are.
    std::optional<int> Limit() const;
    int Placed() const;

    /// The pattern for the cells, which follow it.
    Ref<FurnUnitUI> _furnUnitWindow;
    Ref<Node> _rotateButton;
    Ref<Node> _emptyLine;
    Ref<Node> _aboutLimitsObject;
    Ref<Label> _aboutBuildingLimits;

    std::vector<Cell> _furnUnits;
    const FurnituresItems* _actualItem = nullptr;
    Ref<FurnUnit> _actualObject;
    RedrawOnChange _redraw;
};

} // namespace mt
