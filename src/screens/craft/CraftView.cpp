/*
 * Fills a grid with one cell for each recipe state and shows the chosen recipe in _recipeView. A
 * cell's toggle leads to NotifyOnSelect, which stores the choice, hands the recipe over and marks
 * it as watched. Changes of recipes, level or skill points come back through _redraw to
 * UpdateAllViews, which redraws the cells kept in _craftElements. FillGrid has to run before
 * anything looks a cell up there.
 */
#include "screens/craft/CraftView.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Click.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/crafting/CraftModule.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/SkillpointsModule.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"

namespace mt {

void CraftView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_grid));
    fields.Required(MT_FIELD(_cellTemplate));
    fields.Required(MT_FIELD(_recipeView));
    fields.Required(MT_FIELD(_resetButton));
    fields.Required(MT_FIELD(_closeButton));
    fields.Required(MT_FIELD(_skillpointsLabel));
}

void CraftView::OnCreate() {
    _redraw.Watch(this, &CraftView::UpdateAllViews)
        .On(&CraftModule::OnOpenRecipe)
        .On(&CraftModule::OnReset)
        .On<LevelUpEvent>()
        .On<SkillPointsUpdateEvent>();
    _closeButton->onClick.Add(this, SimpleUI::Hide<CraftView>);
    _resetButton->onClick.Add(this, &CraftView::AskToReset);
}

void CraftView::OnStart() {
    FillGrid();
    UpdateAllViews();
    // A running job's recipe is chosen first, otherwise the first in the grid, so there must be at
    // least one recipe. This comes after FillGrid, which creates the cells and attaches their
    // handlers.
    const auto& job = Rules<CraftModule>().GetState().ActiveProcess;
    (job ? _craftElements.at(job->ResultId) : _craftElements.front().second)->GetToggle().SetOn(true);
}

void CraftView::FillGrid() {
    for (const RecipeState& state : Rules<CraftModule>().GetState().RecipeStates) {
        // The cell and the handler below both keep the recipe's address, so it must outlive them.
        const CraftRecipe& recipe = state.Recipe();
        auto& cell = Instantiate<CraftElement>(_cellTemplate, Ref(_grid->Owner()));
        cell.SetModel(&recipe);
        cell.GetToggle().onChanged.Add(this, [this, &recipe](bool on) {
            // The cell that loses the choice reports a change too; only the one switched on
            // counts.
            if (!on) return;
            NotifyOnSelect(recipe.ProductId);
            PlayClick();
        });
        _craftElements[recipe.ProductId] = cell;
    }
    // Four rows at least, and the last one full.
    for (auto cells = std::ssize(_craftElements); cells < 4 * _grid->columns || cells % _grid->columns != 0; ++cells)
        Instantiate<CraftElement>(_cellTemplate, Ref(_grid->Owner())).SetModel(nullptr);
}

void CraftView::UpdateAllViews() {
    for (const auto& [id, cell] : _craftElements) cell->Draw();
    _skillpointsLabel->SetText(std::to_string(Rules<SkillpointsModule>().GetPoints()));
}

void CraftView::NotifyOnSelect(std::string_view recipeId) {
    const CraftRecipe* recipe = Definitions::TryGetRecipe(recipeId);
    // Thrown before CurrentSelected changes, so an unknown id leaves the last choice in place.
    if (!recipe) throw Error("Not found key <color=red>{}</color> in cache!", recipeId);
    CurrentSelected = recipeId;
    _recipeView->SetModel(*recipe);
    if (!Rules<CraftModule>().GetState().GetState(recipeId)->IsWatched) Rules<CraftModule>().MarkAsWatched(recipeId);
}

void CraftView::AskToReset() {
    if (!Rules<CraftModule>().CanReset() || !Rules<CraftModule>().HasSpentSkillPoints()) return;
    const auto reset = [] {
        // The money is taken only once the player agrees, and a failed payment ends here, before
        // the reset and the analytics.
        if (!Rules<MoneyModule>().SpendMoney(_resetCraftCost)) return;
        Rules<CraftModule>().Reset();
        AnalManager::InAppPurchase("SkillReset", "SkillReset", 1, _resetCraftCost, "Coin");
    };
    YesNoDialog::Show(Localize("reset_craft_title"), Localize("reset_craft_text", _resetCraftCost),
                      Localize("yes_button_key"), reset, Localize("no_button_key"));
}

Rect& CraftView::GetRectOf(std::string_view reciepeId) const {
    const auto cell = _craftElements.find(std::string(reciepeId));
    if (cell == _craftElements.end()) throw Error("not found reciepe with id in craft view {}", reciepeId);
    return cell->second->Owner().Require<Rect>();
}

Rect& CraftView::GetCloseButtonRect() const { return _closeButton->GetRect(); }

} // namespace mt
