#pragma once

#include <string>

#include "core/logic/ModuleBase.h"

namespace mt {

enum class TutorialStep : uint8_t {
    EyeControl = 1,
    MoveControl,
    MoveControlToChest,
    OpenContainer,
    GetItemsFromContainer,
    OpenInvetory,
    ItemsEquiping,
    CloseInventory,
    ResourceCollection,
    OpenCraftForAxe,
    CraftAxe,
    CloseCraftAfterAxe,
    Chop,
    War,
    OpenPirateContainer,
    GetPirateLoot,
    Build,
    OpenCraftForBox,
    CraftBox,
    CloseCraftAfterBox,
    BuildChest,
    AutoHarvest,
    Completed = 255,
};

/// As analytics know the step: they spell the first with a Cyrillic letter.
std::string NameOf(TutorialStep step);

struct SetStepEvent {
    mt::TutorialStep TutorialStep;
};

struct TutorialState {
    TutorialStep CurrentStep = TutorialStep::EyeControl;
    OrderedMap<TutorialStep, int16_t> ExtentedStepData;

    auto Serialized() { return std::tie(CurrentStep, ExtentedStepData); }
};

/// The step at which the tutorial resumes, and the counters that some steps keep.
class TutorialModule : public ModuleBase<TutorialState> {
public:
    using ModuleBase::ModuleBase;

    /// Any step, in any order.
    void SetStep(TutorialStep step);
    TutorialStep GetStep() const { return State.CurrentStep; }
    bool IsTutorialCompleted() const { return State.CurrentStep == TutorialStep::Completed; }

    int GetTutorialStepCounter(TutorialStep step) const;
    void IncreaseTutorialStepCounter(TutorialStep step) { ++State.ExtentedStepData[step]; }
};

} // namespace mt
