/*
 * Shows one workshop, chosen by Fabriqueindex, with its slots, progress and price for speeding up.
 * Two paths update it: OnFrame advances the rules and redraws the time and the bar, while
 * Configure refills the slots when _redraw reports a change. Both do nothing without an index,
 * since State needs one.
 */
#include "screens/fabrique/FabriqueView.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "kit/SimpleUI.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "screens/fabrique/ReciepesView.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"
#include "services/utility/DelayedActionManager.h"

namespace mt {

const FabriqueReciepes* RecipeInProgress(const ConcreteFabriqueState& state) {
    // An empty CurrentReciepeInProgress is equal to no RecipeId, so an idle workshop matches
    // nothing.
    return Definitions::Get<FabriqueReciepes>(
        [&](const FabriqueReciepes& recipe) { return recipe.RecipeId == state.CurrentReciepeInProgress; });
}

void FabriqueView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_fabriqueName));
    fields.Required(MT_FIELD(_fabriqueImage));
    fields.Required(MT_FIELD(_fabriqueSlotOne));
    fields.Required(MT_FIELD(_fireSlot));
    fields.Required(MT_FIELD(_resultSlot));
    fields.Required(MT_FIELD(_remainingTimeText));
    fields.Required(MT_FIELD(_progressBackground));
    fields.Required(MT_FIELD(_progressImage));
    fields.Required(MT_FIELD(_speedUpButton));
    fields.Required(MT_FIELD(_speedUpText));
    fields.Required(MT_FIELD(_reciepeButton));
}

void FabriqueView::OnCreate() {
    // This action does not look at Fabriqueindex, so unlike OnFrame it updates the rules without a
    // chosen workshop too.
    DelayedActionManager::Instance()->SetRepeatedActionByName(
        this, "FabriqueUpdate", [] { Rules<FabriquesModule>().UpdateState(); }, 10);
    _redraw.Watch(this, &FabriqueView::Configure).On<FabriquesModuleChangeEvent>();
    _speedUpButton->onClick.Add(this, &FabriqueView::SpeedUp);
    _reciepeButton->onClick.Add(this,
                                [this] { SimpleUI::GetOrCreate<ReciepesView>().ShowWithFabriques(State().FactoryId); });
}

// Throws if no workshop is chosen, so callers have to make sure that Fabriqueindex is set.
const ConcreteFabriqueState& FabriqueView::State() const {
    return Rules<FabriquesModule>().GetConcreteFabriqueinfo(Fabriqueindex.value());
}

void FabriqueView::ConfigureByFabrique(int fabriqueId) {
    // Set first, because each State call below reads it.
    Fabriqueindex = fabriqueId;
    _fabriqueName->SetKey(State().FurnitureItem().GetNameKey());
    _fabriqueImage->sprite = LoadIcon(State().FurnitureItem());
    _fireSlot->Owner().SetActive(State().IsOven());
    OnFrame();
}

void FabriqueView::OnFrame() {
    if (!Fabriqueindex) return;
    Rules<FabriquesModule>().UpdateState();
    ShowProgress();
}

void FabriqueView::Configure() {
    if (!Fabriqueindex) return;
    for (const Ref<FabriqueSlot>& slot : {_fabriqueSlotOne, _fireSlot, _resultSlot}) slot->Configure(State());
}

void FabriqueView::ShowProgress() {
    const ConcreteFabriqueState& state = State();
    const FabriqueReciepes* recipe = RecipeInProgress(state);
    const int64_t ms = recipe ? FabriquesModule::GetMsToEnd(state) : 0;
    _progressBackground->SetActive(recipe != nullptr);
    _speedUpButton->Owner().SetActive(ms > 0);
    // 125000 ms give 2 minutes and 5 seconds. When nothing is left the text is emptied.
    _remainingTimeText->SetText(ms > 0 ? Localize("time_format_key", ms / 60000, ms / 1000 % 60) : "");
    // Past this point recipe is not null, since ms stays 0 without one.
    if (ms <= 0) return;

    const int64_t length =
        state.IsOven() ? recipe->CraftTimeInSeconds * int64_t{1000} : state.EndTimeStamp - state.StartTimeStamp;
    // With 5000 ms left of 20000 the bar stands at 0.75. If more is left than the length, the
    // larger value keeps it at 0 instead of below.
    _progressImage->fillAmount = 1 - static_cast<float>(ms) / static_cast<float>(std::max(length, ms));
    _speedUpText->SetText(Localize("speed_up_format_key", Rules<FabriquesModule>().GetSpeedUpPrice(*Fabriqueindex)));
}

void FabriqueView::SpeedUp() {
    // Copied beforehand, because speeding up may change the recipe in progress.
    const std::string recipeId = State().CurrentReciepeInProgress.value_or("");
    // A negative price means that there is no purchase to report; a price of 0 is still reported.
    if (const int price = Rules<FabriquesModule>().SpeedUpCurReciepe(*Fabriqueindex); price >= 0)
        AnalManager::InAppPurchase("RecipeSpeedUp", recipeId, 1, price, "coin");
}

} // namespace mt
