/*
 * Replays the work of one oven or factory from its last known state up to a given moment.
 * `CatchUp` picks the step function by kind and repeats it until it returns false. A factory's
 * cycles follow its end timestamp alone, while an oven's advance only as long as fuel burns, so
 * its steps stop at whichever comes first, the end of the cycle or of the fire. Steps change the
 * fabrique and its storage directly, and collect in the report what the caller has to announce.
 */
#include "rules/crafting/FabriqueCatchUp.h"

#include <algorithm>

#include "rules/design/Definitions.h"

namespace mt {
namespace {

int64_t CycleTime(const FabriqueReciepes& recipe) { return int64_t{recipe.CraftTimeInSeconds} * 1000; }
// Needs a recipe with at least one requirement, which `MatchRecipe` ensures.
int UnitsPerCycle(const FabriqueReciepes& recipe) { return recipe.Requirements.front().second; }

/// The steps of one fabrique towards one moment. A step tells whether another must follow; each that says so has used
/// up input or fuel, so they come to an end.
class Run {
public:
    Run(ConcreteFabriqueState& fabrique, IStorage& storage, int64_t now, FabriqueReport& report)
        : _fabrique(fabrique), _storage(storage), _now(now), _report(report) {}

    bool FactoryStep() {
        const FabriqueReciepes* recipe = WorkableRecipe();
        if (!recipe) return GoIdle();
        // An idle fabrique holds no recipe and so differs from every one. A new recipe begins at
        // the present moment, so nothing can be finished yet and the run ends.
        if (_fabrique.CurrentReciepeInProgress != recipe->RecipeId) {
            Start(*recipe);
            _fabrique.EndTimeStamp = _now + CycleTime(*recipe);
            return false;
        }
        if (_now < _fabrique.EndTimeStamp) return false;

        // The next cycle is timed from the end of this one, not from now, so no time is lost
        // between updates. With a cycle of 10000, an end at 10000 and now at 35000, three cycles
        // finish, and the fourth is due at 40000.
        Produce(*recipe, _fabrique.EndTimeStamp);
        _report.storageChanged |= Slot(FabriqueSlots::Input).IsEmpty();
        return true;
    }

    bool OvenStep() {
        const FabriqueReciepes* recipe = WorkableRecipe();
        if (!recipe) return GoIdle();
        if (_fabrique.CurrentReciepeInProgress != recipe->RecipeId) return StartOven(*recipe);

        // Both spans count from the last check, and `fuelLeft` is negative if the fire went out
        // before it.
        const int64_t fuelLeft = _fabrique.EndFuelTime - _fabrique.LastCheckedTime;
        const int64_t toEnd = _fabrique.MsToEnd;
        const int64_t elapsed = _now - _fabrique.LastCheckedTime;
        // Time spent waiting for fuel does not count towards the cycle, so the check moves
        // straight to now. If a unit can be lit, another step follows.
        if (_fabrique.IsProgressStoped) {
            _fabrique.LastCheckedTime = _now;
            return RecalcOvenFuel(fuelLeft);
        }
        // Fire and cycle both last until now, so only the remainder shrinks. A remainder of 0 must
        // not stop here, even with no time elapsed, because that cycle is due for completion
        // below.
        if (fuelLeft >= elapsed && toEnd >= elapsed && toEnd > 0) {
            _fabrique.MsToEnd -= elapsed;
            return false;
        }
        // The cycle ends while the fire still burns. The check moves to that very moment, so the
        // rest of the time is left for the next step.
        if (toEnd < fuelLeft) {
            Burn(toEnd);
            return CompleteOvenCycle(*recipe);
        }

        // The fire ends first, or together with the cycle. With 6000 to go, fuel for 4000 and now
        // 10000 after the last check, 2000 remain when the next unit is lit at 4000. If that unit
        // lasts long enough, the next step completes the cycle at 6000.
        Burn(fuelLeft);
        const bool isLit = RecalcOvenFuel(fuelLeft);
        // A cycle that needs no more burning is completed even if no further fuel could be lit.
        if (_fabrique.MsToEnd > 0) return isLit;
        CompleteOvenCycle(*recipe);
        return true;
    }

private:
    GameItemsStack& Slot(int index) const { return *_storage.GetAt(index); }

    /// Something else in the output slot stops the work, also in the middle of a run: it must not turn into product.
    const FabriqueReciepes* WorkableRecipe() const {
        const FabriqueReciepes* recipe = MatchRecipe(_storage.GetAllElements(), _fabrique);
        const GameItemsStack& output = Slot(FabriqueSlots::Output);
        return recipe && (output.IsEmpty() || output.Holds(recipe->ProductId)) ? recipe : nullptr;
    }

    bool GoIdle() {
        // The progress of the cycle is dropped: the next start counts from a full cycle.
        _fabrique.CurrentReciepeInProgress.reset();
        _fabrique.IsProgressStoped = false;
        return false;
    }

    void Start(const FabriqueReciepes& recipe) {
        _fabrique.CurrentReciepeInProgress = recipe.RecipeId;
        _fabrique.StartTimeStamp = _now;
        Slot(FabriqueSlots::Output).SetItemId(recipe.ProductId);
        _report.deeds.push_back({ActionType::StartRecipeCraft, recipe.RecipeId, 1});
    }

    bool StartOven(const FabriqueReciepes& recipe) {
        // A fire left from earlier work is used up before a new unit is lit. Without fire or fuel
        // the oven stays idle and no start is reported.
        if (_fabrique.EndFuelTime <= _now) {
            if (!Light(_now)) return GoIdle();
        }
        Start(recipe);
        _fabrique.MsToEnd = CycleTime(recipe);
        _fabrique.IsProgressStoped = false;
        _report.storageChanged |= Slot(FabriqueSlots::Fuel).IsEmpty();
        return false;
    }

    /// Ends a cycle at this moment, and times the next from there.
    void Produce(const FabriqueReciepes& recipe, int64_t moment) {
        Take(FabriqueSlots::Input, UnitsPerCycle(recipe));
        GameItemsStack& output = Slot(FabriqueSlots::Output);
        // An empty slot first becomes a stack of the product with 0 units, so that the same `Add`
        // serves both cases.
        if (output.IsEmpty()) output = GameItemsStack::Create(Definitions::Item(recipe.ProductId), 0);
        output.Add(recipe.Count, 0);
        _report.deeds.push_back({ActionType::Smelt, recipe.ProductId, recipe.Count});

        _fabrique.StartTimeStamp = moment;
        _fabrique.EndTimeStamp = moment + CycleTime(recipe);
    }

    /// Tells whether there is input for another.
    bool CompleteOvenCycle(const FabriqueReciepes& recipe) {
        Produce(recipe, _fabrique.LastCheckedTime);
        _fabrique.MsToEnd += CycleTime(recipe);
        return Slot(FabriqueSlots::Input).Count >= UnitsPerCycle(recipe);
    }

    /// A negative time means that the fire went out before the last check.
    void Burn(int64_t time) {
        _fabrique.LastCheckedTime += time;
        // With a negative time the check moves back to the end of the fire, but the cycle must not
        // grow longer for it.
        _fabrique.MsToEnd -= std::max<int64_t>(time, 0);
    }

    /// The next unit follows the last without a gap, unless the fire has been out.
    bool RecalcOvenFuel(int64_t fuelLeft) {
        const bool isLit = Light(fuelLeft >= 0 ? _fabrique.EndFuelTime : _now);
        _fabrique.IsProgressStoped = !isLit;
        return isLit;
    }

    bool Light(int64_t moment) {
        const auto* fuel = Slot(FabriqueSlots::Fuel).As<ResourceGameItem>();
        if (!fuel || !fuel->IsFuel()) return false;
        Take(FabriqueSlots::Fuel, 1);

        // In milliseconds: a `BurningSpeed` of 2 and a `BaseFuelTime` of 10 give 20000, so a
        // higher speed makes a unit last longer.
        const float burnTime = _fabrique.FurnitureItem().BurningSpeed * static_cast<float>(fuel->BaseFuelTime) * 1000;
        _fabrique.CurrentFuel = fuel->Id;
        _fabrique.StartFuelTime = moment;
        _fabrique.EndFuelTime = moment + static_cast<int64_t>(burnTime);
        return true;
    }

    void Take(int index, int units) {
        Slot(index).RemoveCount(units);
        if (Slot(index).IsEmpty()) _storage.RemoveAt(index, true);
    }

    ConcreteFabriqueState& _fabrique;
    IStorage& _storage;
    int64_t _now;
    FabriqueReport& _report;
};

} // namespace

const FabriqueReciepes* MatchRecipe(const std::vector<SharedStack>& slots, const ConcreteFabriqueState& fabrique) {
    const GameItemsStack& input = *slots.at(FabriqueSlots::Input);
    const GameItemsStack& output = *slots.at(FabriqueSlots::Output);
    if (input.IsEmpty()) return nullptr;

    // There is one input slot, so every requirement is tested against the same stack. 5 units meet
    // a need for 3.
    const auto isMet = [&](const auto& need) { return input.Holds(need.first) && input.Count >= need.second; };
    return Definitions::Get<FabriqueReciepes>([&](const FabriqueReciepes& recipe) {
        return recipe.FactoryID == fabrique.FactoryId && !recipe.Requirements.empty() &&
               std::ranges::all_of(recipe.Requirements, isMet) && (output.IsEmpty() || output.Room() >= recipe.Count);
    });
}

FabriqueReport CatchUp(ConcreteFabriqueState& fabrique, IStorage& storage, int64_t now) {
    FabriqueReport report;
    Run run(fabrique, storage, now, report);
    const auto step = fabrique.IsOven() ? &Run::OvenStep : &Run::FactoryStep;
    while ((run.*step)()) continue;
    // Only after the last step, since the oven's steps measure the elapsed time from this field.
    fabrique.LastCheckedTime = now;
    return report;
}

} // namespace mt
