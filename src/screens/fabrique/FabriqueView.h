#pragma once

#include "kit/RedrawOnChange.h"
#include "screens/fabrique/FabriqueSlot.h"

namespace mt {

struct FabriqueReciepes;

/// Null while the workshop is idle.
const FabriqueReciepes* RecipeInProgress(const ConcreteFabriqueState& state);

/// The inventory screen's panel for an oven or a factory. While it shows, it runs the workshops' clock every frame.
class FabriqueView : public Component {
public:
    /// Nothing while the panel is hidden: the workshop may be pulled down meanwhile.
    std::optional<int> Fabriqueindex;

    void Declare(Fields& fields) override;
    void ConfigureByFabrique(int fabriqueId);
    const ConcreteFabriqueState& State() const;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { Fabriqueindex.reset(); }
    void Configure();
    void ShowProgress();
    void SpeedUp();

    Ref<Label> _fabriqueName, _remainingTimeText, _speedUpText;
    Ref<FabriqueSlot> _fabriqueSlotOne, _fireSlot, _resultSlot;
    Ref<Image> _fabriqueImage, _progressImage;
    Ref<Node> _progressBackground;
    Ref<Button> _speedUpButton, _reciepeButton;
    RedrawOnChange _redraw;
};

} // namespace mt
