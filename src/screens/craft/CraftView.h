#pragma once

#include "engine/base/OrderedMap.h"
#include "kit/RedrawOnChange.h"
#include "screens/craft/CraftElement.h"
#include "screens/craft/RecipeView.h"

namespace mt {

/// The recipe book, from which the player learns and crafts by hand.
class CraftView : public Component {
public:
    /// The product of the recipe that was chosen last.
    std::string CurrentSelected;

    void Declare(Fields& fields) override;
    void NotifyOnSelect(std::string_view recipeId);

    // For the tutorial to point at.

    Rect& GetRectOf(std::string_view reciepeId) const;
    Rect& GetRectOfCraftButton() const { return _recipeView->GetCraftButtonRect(); }
    Rect& GetCloseButtonRect() const;

private:
    static constexpr int _resetCraftCost = 5;

    void OnCreate() override;
    void OnStart() override;
    void FillGrid();
    void UpdateAllViews();
    void AskToReset();

    Ref<Layout> _grid;
    TemplatePath _cellTemplate;
    Ref<RecipeView> _recipeView;
    Ref<Button> _resetButton, _closeButton;
    Ref<Label> _skillpointsLabel;
    OrderedMap<std::string, Ref<CraftElement>> _craftElements;
    RedrawOnChange _redraw;
};

} // namespace mt
