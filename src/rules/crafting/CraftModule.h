#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/logic/ModuleBase.h"
#include "rules/design/CraftRecords.h"

namespace mt {

struct RecipeState {
    int32_t RecipeHash = 0;
    bool IsOpened = false;
    /// The player has seen the recipe since reaching its level.
    bool IsWatched = false;

    /// Empty when the hash names no recipe.
    std::string_view RecipeId() const;
    const CraftRecipe& Recipe() const;
    int LvlToOpen() const { return Recipe().RequiredLevel; }

    auto Serialized() { return std::tie(RecipeHash, IsOpened, IsWatched); }
};

struct ActiveCraft {
    std::string ResultId;
    int64_t StartTimestamp = 0;
    int64_t EndTimestamp = 0;

    auto Serialized() { return std::tie(ResultId, StartTimestamp, EndTimestamp); }
};

struct CraftState {
    /// One for each recipe, in the order of the design data.
    std::vector<RecipeState> RecipeStates;
    std::optional<ActiveCraft> ActiveProcess;

    /// Null for an unknown recipe.
    const RecipeState* GetState(std::string_view recipeId) const;
    RecipeState* GetState(std::string_view recipeId);

    auto Serialized() { return std::tie(RecipeStates, ActiveProcess); }
};

/// The recipe book, and the one job that the player's hands can be at. A recipe goes by the id of its product; the
/// commands throw for an unknown one.
class CraftModule : public ModuleBase<CraftState> {
public:
    using ModuleBase::ModuleBase;

    const CraftState& GetState() const { return State; }
    /// Null when there is none.
    static const CraftRecipe* GetDefinitionById(std::string_view recipeId);
    bool IsRecipeOpened(std::string_view id) const;

    /// Throws when the skill points do not suffice.
    void OpenRecipe(std::string_view recipeId);
    /// Does nothing below the recipe's level.
    void MarkAsWatched(std::string_view id);

    /// An estimate, which counts on the room that the ingredients leave.
    bool CanPlaceInInventory(const CraftRecipe& recipe) const;
    bool ResourcesAvailable(const CraftRecipe& recipe) const;
    /// Starts the job unless one runs or one of the two checks above fails. Nothing is taken yet. Whether the recipe is
    /// open is for the caller to ask.
    void Craft(std::string_view recipeId);
    /// Ends the job, whatever the clock says: takes the ingredients and gives the product, through the inbox where it
    /// does not fit. False, with nothing taken, when no job runs or an ingredient has gone meanwhile.
    bool CompleteCraft();

    int CalcOpenedRecipiesSkillPoints() const;
    bool HasSpentSkillPoints() const { return CalcOpenedRecipiesSkillPoints() > 0; }
    bool CanReset() const { return !State.ActiveProcess; }
    /// Gives back the points and returns the book to that of a new game. Does nothing while a job runs.
    void Reset();

    /// With the recipe's id.
    Signal<std::string_view> OnOpenRecipe;
    Signal<std::string_view> OnWatch;
    Signal<> OnCompleteCraft;
    Signal<> OnReset;

private:
    void AfterSetState() override;

    RecipeState& StateOf(std::string_view recipeId);
};

} // namespace mt
