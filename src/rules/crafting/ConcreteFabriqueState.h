#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "rules/design/GameItem.h"

namespace mt {

enum class FabriqueState : uint8_t { Normal, Broken };

/// The slots of an oven's or a factory's storage.
namespace FabriqueSlots {
inline constexpr int Input = 0;
inline constexpr int Fuel = 1;
inline constexpr int Output = 2;
inline constexpr int Count = 3;
} // namespace FabriqueSlots

/// One oven or factory, as it stood at `LastCheckedTime`. Times are timestamps of the synchronised clock.
struct ConcreteFabriqueState {
    static constexpr bool NeverNull = true;

    /// Nothing while it is idle.
    std::optional<std::string> CurrentReciepeInProgress;
    int32_t InventoryId = 0;
    /// Of the current cycle. A factory runs by these two; an oven only notes them.
    int64_t StartTimeStamp = 0;
    int64_t EndTimeStamp = 0;
    /// What an oven's cycle has still to burn.
    int64_t MsToEnd = 0;
    /// The furniture item.
    std::string FactoryId;
    /// Of the unit of fuel that was lit last. It burns on when the oven goes idle.
    int64_t StartFuelTime = 0;
    int64_t EndFuelTime = 0;
    int64_t LastCheckedTime = 0;
    std::optional<std::string> CurrentFuel;
    /// An oven's cycle waits for fuel.
    bool IsProgressStoped = false;
    FabriqueState StateOfFabrique = FabriqueState::Normal;

    const FurnituresItems& FurnitureItem() const;
    /// Otherwise it is a factory. Throws for furniture that is neither.
    bool IsOven() const;

    auto Serialized() {
        return std::tie(CurrentReciepeInProgress, InventoryId, StartTimeStamp, EndTimeStamp, MsToEnd, FactoryId,
                        StartFuelTime, EndFuelTime, LastCheckedTime, CurrentFuel, IsProgressStoped, StateOfFabrique);
    }
};

} // namespace mt
