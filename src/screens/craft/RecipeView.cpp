/*
 * Shows one recipe with its ingredients and controls, and drives the crafting job from start to
 * end. Draw is the hub: ActualModel picks the recipe, GetViewState derives the state from the
 * rules, and DrawControls applies it and starts the timer if a job runs without one. Craft starts
 * a job and gets to RunCraftDelay by way of Draw; when the time is up, Complete settles the job
 * and draws again. _craftDelay is the mark that a timer is running, so it must be empty before the
 * next job can get one.
 */
#include "screens/craft/RecipeView.h"

#include "core/SharedTime.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "kit/Notifications.h"
#include "kit/ProgressText.h"
#include "kit/hints/TouchHandlers.h"
#include "rules/crafting/CraftModule.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/SkillpointsModule.h"
#include "services/analytics/AnalManager.h"

namespace mt {

void RecipeElement::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_itemImage));
    fields.Required(MT_FIELD(_countLabel));
}

void RecipeElement::SetModel(const GameItem* item, int ownedCount, int neededCount) {
    _itemImage->drawn = _countLabel->drawn = item != nullptr;
    // Done before the return below, so that the handler also learns when a reused cell goes blank.
    Owner().GetOrAdd<HintTouchHandler>().Setup(item);
    if (!item) return;
    _itemImage->sprite = LoadIcon(*item);
    _countLabel->SetText(ProgressText(ownedCount, neededCount));
}

void RecipeView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_titleLabel));
    fields.Required(MT_FIELD(_descriptionLabel));
    fields.Required(MT_FIELD(_productImage));
    fields.Required(MT_FIELD(_recipeElements));
    fields.Required(MT_FIELD(_craftButton));
    fields.Required(MT_FIELD(_buttonEnabledSprite));
    fields.Required(MT_FIELD(_buttonDisabledSprite));
    fields.Required(MT_FIELD(_restrictedByLevelPanel));
    fields.Required(MT_FIELD(_restrictedLabel));
    fields.Required(MT_FIELD(_openButton));
    fields.Required(MT_FIELD(_openButtonLabel));
    fields.Required(MT_FIELD(_craftSlider));
    fields.Required(MT_FIELD(_craftProgress));
    fields.Required(MT_FIELD(_notif));
    fields.Optional(MT_FIELD(_inventoryFullNotifData));
}

void RecipeView::OnCreate() {
    _redraw.Watch(this, &RecipeView::Draw).On(&CraftModule::OnOpenRecipe).On(&CraftModule::OnReset);
    // For as long as the view lives; a request while it is off is ignored.
    Rules<PlayerInventoryModule>().AddListener(&_redraw, &RedrawOnChange::Request);
    _craftButton->onClick.Add(this, &RecipeView::Craft);
    _openButton->onClick.Add(this, &RecipeView::Open);
}

void RecipeView::SetModel(const CraftRecipe& recipe) {
    _model = &recipe;
    Draw();
}

Rect& RecipeView::GetCraftButtonRect() const { return _craftButton->GetRect(); }

// A running job takes precedence over the chosen recipe. _model is kept meanwhile, so a choice
// made during the job appears once it is over. The result is null if there is no job and SetModel
// has not been called.
const CraftRecipe* RecipeView::ActualModel() const {
    const auto& job = Rules<CraftModule>().GetState().ActiveProcess;
    return job ? Definitions::TryGetRecipe(job->ResultId) : _model;
}

// The first test that matches wins. A running job hides every other state, whichever recipe is
// passed, and a level that is too low hides whether the recipe is opened.
RecipeView::ViewState RecipeView::GetViewState(const CraftRecipe& recipe) {
    const auto& craft = Rules<CraftModule>();
    if (craft.GetState().ActiveProcess) return ViewState::CraftLaunched;
    if (Rules<ExperienceModule>().GetLvl() < recipe.RequiredLevel) return ViewState::RestrictedByLevel;
    if (!craft.IsRecipeOpened(recipe.ProductId)) return ViewState::RecipeClosed;
    return craft.ResourcesAvailable(recipe) ? ViewState::CraftAvailable : ViewState::NotEnoughResources;
}

void RecipeView::Draw() {
    // Changes that arrive while the view is off are not drawn; OnEnable catches up with them.
    const CraftRecipe* recipe = IsLive() ? ActualModel() : nullptr;
    if (!recipe) return;
    const GameItem& product = Definitions::Item(recipe->ProductId);
    _productImage->sprite = LoadIcon(product);
    _titleLabel->SetKey(product.GetNameKey());
    _descriptionLabel->SetKey(product.GetDescriptionKey());

    auto ingredient = recipe->Requirements.begin();
    // Goes through the cells and not the ingredients, so that leftovers of the last recipe are
    // cleared: with 4 cells and 2 requirements, the last 2 cells are blanked.
    for (const Ref<RecipeElement>& cell : _recipeElements) {
        if (ingredient == recipe->Requirements.end()) {
            cell->SetModel(nullptr);
        } else {
            const auto& [id, needed] = *ingredient++;
            cell->SetModel(&Definitions::Item(id), Rules<PlayerInventoryModule>().Count(id), needed);
        }
    }
    DrawControls(*recipe, GetViewState(*recipe));
}

void RecipeView::DrawControls(const CraftRecipe& recipe, ViewState state) {
    using enum ViewState;
    _craftButton->Owner().SetActive(state != RecipeClosed && state != RestrictedByLevel);
    // The button stays usable without resources or room, because Craft then tells the player the
    // reason.
    _craftButton->SetInteractable(state != CraftLaunched);
    // Green only where a tap makes something: not while the product would find no room.
    const bool makes = state == CraftAvailable && Rules<CraftModule>().CanPlaceInInventory(recipe);
    _craftButton->Owner().Require<Image>().sprite = makes ? _buttonEnabledSprite : _buttonDisabledSprite;
    _openButton->Owner().SetActive(state == RecipeClosed);
    _openButtonLabel->SetText(std::to_string(recipe.OpenCost));
    _restrictedByLevelPanel->SetActive(state == RestrictedByLevel);
    _restrictedLabel->SetText(Localize("required_level_key") + std::to_string(recipe.RequiredLevel));
    _craftSlider->SetActive(state == CraftLaunched);
    // Kept as the last step: a job that is already overdue completes inside this call and draws
    // again, and nothing after it may overwrite that with the old state. The test of _craftDelay
    // keeps repeated draws from starting a second timer.
    if (state == CraftLaunched && !_craftDelay) RunCraftDelay();
}

void RecipeView::Craft() {
    auto& craft = Rules<CraftModule>();
    const CraftRecipe& recipe = *ActualModel();
    if (!craft.CanPlaceInInventory(recipe)) return Refuse("inventory_is_full");
    if (!craft.ResourcesAvailable(recipe)) return Refuse("not_enough_resources");
    craft.Craft(recipe.ProductId);
    // Drawing is what starts the timer, through DrawControls.
    Draw();
}

void RecipeView::Open() {
    const CraftRecipe& recipe = *ActualModel();
    if (Rules<SkillpointsModule>().GetPoints() < recipe.OpenCost) return Refuse("not_enough_points_to_study");
    Rules<CraftModule>().OpenRecipe(recipe.ProductId);
}

// Needs an active job. The times are in milliseconds, while the animation takes seconds. With 3000
// left of 10000, the bar starts at 0.7 and fills up in 3 seconds.
void RecipeView::RunCraftDelay() {
    const ActiveCraft& job = *Rules<CraftModule>().GetState().ActiveProcess;
    const int64_t left = job.EndTimestamp - SharedTime::GetTimestamp();
    if (left <= 0) return Complete();
    // If the clock is behind the job's start, more is left than the job's length. Taking the
    // larger value keeps the fill from going below 0, and the divisor above 0.
    const int64_t length = std::max(job.EndTimestamp - job.StartTimestamp, left);
    _craftProgress->fillAmount = 1 - static_cast<float>(left) / static_cast<float>(length);
    _craftDelay = Animate(_craftProgress->fillAmount, 1.0f, static_cast<float>(left) / 1000,
                          [this](float done) { _craftProgress->fillAmount = done; })
                      .With(Ease::Linear)
                      .Then([this] { Complete(); });
}

void RecipeView::Complete() {
    // Cleared first, or the Draw at the end would not start a timer for a job that is active then.
    _craftDelay = {};
    auto& craft = Rules<CraftModule>();
    // The job is copied, because its ResultId is still needed after CompleteCraft has changed the
    // state.
    if (const std::optional<ActiveCraft> job = craft.GetState().ActiveProcess; job && craft.CompleteCraft()) {
        Audio::Play("Craft_Stuk_stuk");
        AnalManager::OnCraft(job->ResultId, 1);
    } else if (job) {
        Refuse("not_enough_resources");
    }
    Draw();
}

// The view's own notice would not be seen while the view is off, as when a job ends with the
// screen closed, so the general notifications take over.
void RecipeView::Refuse(std::string_view key) {
    if (IsLive())
        _notif->Show(_inventoryFullNotifData, Localize(key));
    else
        Notifications::Notify(Localize(key));
}

} // namespace mt
