/*
 * Keeps the player's recipe book and runs a single crafting job. The saved states know their
 * recipes only by hash, so they are matched against the design data when a state is loaded, and
 * the other methods rely on that match. A job moves from `Craft`, which checks and notes the
 * times, to `CompleteCraft`, which checks the ingredients again and exchanges them for the
 * product. Opening recipes costs skill points, and a reset returns them.
 */
#include "rules/crafting/CraftModule.h"

#include <algorithm>
#include <utility>

#include "core/SharedTime.h"
#include "rules/design/Definitions.h"
#include "rules/design/IdHash.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/SkillpointsModule.h"
#include "rules/player/StatisticModule.h"

namespace mt {
namespace {

// The state of a recipe in a new game: open only if the design data says so, and not yet watched.
RecipeState StartState(const CraftRecipe& recipe) { return {IdHash(recipe.ProductId), recipe.IsOpened}; }

} // namespace

std::string_view RecipeState::RecipeId() const {
    const std::string* id = Find(Definitions::CraftRecipesHashMap(), RecipeHash);
    return id ? std::string_view(*id) : std::string_view();
}

// Goes from the hash to the id and from there to the record, and throws if either step finds
// nothing.
const CraftRecipe& RecipeState::Recipe() const {
    const CraftRecipe* recipe = Definitions::TryGetRecipe(RecipeId());
    if (!recipe) throw Error("Not found recipe with id:{}", RecipeHash);
    return *recipe;
}

const RecipeState* CraftState::GetState(std::string_view recipeId) const {
    const auto state = std::ranges::find(RecipeStates, IdHash(recipeId), &RecipeState::RecipeHash);
    return state == RecipeStates.end() ? nullptr : &*state;
}

// Shares the search of the const overload. The cast is sound because this object is not const
// here.
RecipeState* CraftState::GetState(std::string_view recipeId) {
    return const_cast<RecipeState*>(std::as_const(*this).GetState(recipeId));
}

const CraftRecipe* CraftModule::GetDefinitionById(std::string_view recipeId) {
    return Definitions::TryGetRecipe(recipeId);
}

bool CraftModule::IsRecipeOpened(std::string_view id) const {
    const RecipeState* state = State.GetState(id);
    return state && state->IsOpened;
}

void CraftModule::OpenRecipe(std::string_view recipeId) {
    RecipeState& state = StateOf(recipeId);
    if (state.IsOpened) return;
    const CraftRecipe& recipe = state.Recipe();
    auto& skillpoints = Get<SkillpointsModule>();
    // Compares by value even if one side is unsigned. The check comes before any change, so a
    // throw leaves the recipe closed and the points unspent.
    if (std::cmp_less(skillpoints.GetPoints(), recipe.OpenCost)) throw Error("Not enough points");

    state.IsOpened = true;
    skillpoints.Consume(recipe.OpenCost);
    OnOpenRecipe.Raise(recipe.ProductId);
}

void CraftModule::MarkAsWatched(std::string_view id) {
    RecipeState& state = StateOf(id);
    // Returning here keeps the recipe unwatched, so it can still be marked once the level is
    // reached.
    if (Get<ExperienceModule>().GetLvl() < state.LvlToOpen()) return;
    state.IsWatched = true;
    OnWatch.Raise(state.RecipeId());
}

// Counts each freed unit as room for a whole stack of the product. Two units of an unstackable
// ingredient and a product with a stack size of 10 give 2 * 10 = 20, plus the room there is
// already. If the estimate proves too high, `CompleteCraft` sends the rest to the inbox.
bool CraftModule::CanPlaceInInventory(const CraftRecipe& recipe) const {
    const auto& inventory = Get<PlayerInventoryModule>();
    int64_t freed = 0;
    for (const auto& [id, units] : recipe.Requirements)
        if (Definitions::Item(id).StackSize == 1 || inventory.AnyStackLessOrEqual(id, units)) freed += units;
    const GameItem& product = Definitions::Item(recipe.ProductId);
    return freed * product.StackSize + inventory.FreeCountFor(product.Id) >= recipe.Count;
}

bool CraftModule::ResourcesAvailable(const CraftRecipe& recipe) const {
    return Get<PlayerInventoryModule>().HasAll(recipe.Requirements);
}

void CraftModule::Craft(std::string_view recipeId) {
    // Comes before the lookup, so while a job runs even an unknown id is ignored without a throw.
    if (State.ActiveProcess) return;
    const CraftRecipe& recipe = StateOf(recipeId).Recipe();
    if (!CanPlaceInInventory(recipe) || !ResourcesAvailable(recipe)) return;
    const int64_t now = SharedTime::GetTimestamp();
    // Timestamps are in milliseconds: a recipe of 90 seconds ends at now + 90000. Widening to 64
    // bits before the multiplication keeps long times from overflowing.
    State.ActiveProcess = {recipe.ProductId, now, now + int64_t{recipe.CraftTimeInSeconds} * 1000};
}

bool CraftModule::CompleteCraft() {
    // Clears the job first, so it is over even if the call then returns false, and the listeners
    // below already find the hands free.
    const auto job = std::exchange(State.ActiveProcess, std::nullopt);
    const CraftRecipe* recipe = job ? GetDefinitionById(job->ResultId) : nullptr;
    if (!recipe || !ResourcesAvailable(*recipe)) return false;

    auto& inventory = Get<PlayerInventoryModule>();
    // Ingredients go before the product comes, so that the slots they leave can take it.
    for (const auto& [id, units] : recipe->Requirements) inventory.Remove(id, units);
    // `Add` tells how many units found room. With a count of 5 and room for 3, the remaining 2 go
    // to the inbox.
    const int left = recipe->Count - inventory.Add(recipe->ProductId, recipe->Count);
    if (left > 0)
        Get<MailStorageModule>().AddItem(recipe->ProductId, left, "Craft", false, MailStorageModule::ThirtyDays);

    OnCompleteCraft.Raise();
    Get<StatisticModule>().StoreStatitic(ActionType::Craft, recipe->ProductId, recipe->Count);
    return true;
}

int CraftModule::CalcOpenedRecipiesSkillPoints() const {
    int points = 0;
    // Recipes that are open from the start cost the player nothing, so they must not yield points
    // in a reset.
    for (const RecipeState& state : State.RecipeStates)
        if (state.IsOpened && !state.Recipe().IsOpened) points += state.Recipe().OpenCost;
    return points;
}

void CraftModule::Reset() {
    if (!CanReset()) return;
    // The refund is worked out from the opened states, so it must come before the next line
    // overwrites them.
    Get<SkillpointsModule>().AddPoints(CalcOpenedRecipiesSkillPoints());
    for (RecipeState& state : State.RecipeStates) state = StartState(state.Recipe());
    OnReset.Raise();
}

void CraftModule::AfterSetState() {
    // The design data may have gained or lost recipes since the save.
    std::vector<RecipeState> book;
    // Follows the design data: a known recipe keeps its saved progress, a new one gets its
    // starting state, and a saved one without a record is dropped. The result goes into a separate
    // vector because `GetState` still searches the old one.
    for (const CraftRecipe& recipe : Definitions::GetAll<CraftRecipe>()) {
        const RecipeState* saved = State.GetState(recipe.ProductId);
        book.push_back(saved ? *saved : StartState(recipe));
    }
    State.RecipeStates = std::move(book);

    // It hears of new levels only once it exists.
    Get<SkillpointsModule>();
}

RecipeState& CraftModule::StateOf(std::string_view recipeId) {
    RecipeState* state = State.GetState(recipeId);
    if (!state) throw Error("Not found recipe with id:{}", recipeId);
    return *state;
}

} // namespace mt
