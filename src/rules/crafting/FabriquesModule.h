#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "core/logic/ModuleBase.h"
#include "rules/crafting/ConcreteFabriqueState.h"
#include "rules/design/CraftRecords.h"
#include "rules/items/GameItemsStack.h"

namespace mt {

/// The fabriques were brought up to date, or one was removed.
struct FabriquesModuleChangeEvent {};
/// A broken one was repaired.
struct FabriqueStateChangeEvent {};

struct FabriquesState {
    std::map<int32_t, std::shared_ptr<ConcreteFabriqueState>> Fabriques;

    auto Serialized() { return std::tie(Fabriques); }
};

/// Ovens and factories, together called fabriques. Each turns the input in its storage into a product, an oven only
/// while it burns fuel. Nothing runs in the background: they catch up with the clock in `UpdateState`.
/// An id that is not registered throws.
class FabriquesModule : public ModuleBase<FabriquesState> {
public:
    using ModuleBase::ModuleBase;

    /// Takes the id of the furniture item, and gives the fabrique's own. A broken one gets its repair contract.
    int RegisterNew(std::string_view fabriqueId, FabriqueState state);
    /// What it holds is lost.
    void UnRegisterFabrique(int id);
    void SetFabriqueToNormal(int fabriqueId);

    /// Valid until the fabrique is unregistered.
    const ConcreteFabriqueState& GetConcreteFabriqueinfo(int id) const { return Require(id); }
    bool IsFabriqueEmpty(int id) const;
    /// The first of the fabrique's recipes for which these slots have input and room, or null.
    static const FabriqueReciepes* GetReciepFromItemsAndFabrique(const std::vector<SharedStack>& items,
                                                                 const ConcreteFabriqueState& state);
    /// What is left of the cycle; for an oven, as of the last update.
    static int64_t GetMsToEnd(const ConcreteFabriqueState& state);

    /// Runs by itself on loading, and whenever a fabrique's storage changes.
    void UpdateState();

    /// A coin for each minute begun.
    int GetSpeedUpPrice(int id) const;
    /// Brings the fabrique up to now and ends the cycle that it is then in, for the coins that it gives, at least one;
    /// -1 when the player has too few.
    int SpeedUpCurReciepe(int fabriqueId);

private:
    void AfterSetState() override;

    ConcreteFabriqueState& Require(int id) const;
    void WatchStorage(const ConcreteFabriqueState& fabrique);
    void Update(ConcreteFabriqueState& fabrique);
};

} // namespace mt
