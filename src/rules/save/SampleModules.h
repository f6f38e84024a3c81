#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

// Modules that the game does not play with. They keep their places in the command table and in saves.

struct ExampleState {
    std::vector<int32_t> CalculatedSums;

    auto Serialized() { return std::tie(CalculatedSums); }
};

/// The smallest module with a command.
class ExampleModule : public ModuleBase<ExampleState> {
public:
    using ModuleBase::ModuleBase;

    int Sum(int a, int b) { return State.CalculatedSums.emplace_back(static_cast<int32_t>(int64_t{a} + b)); }
    std::vector<int32_t> GetSums() const { return State.CalculatedSums; }
};

class ExampleModule2 : public ExampleModule {
public:
    using ExampleModule::ExampleModule;
};

struct DebugState {
    int32_t DebugBoxId = 0;
    int32_t DebugOvenId = 0;
    int32_t DebugFactorieId = 0;

    auto Serialized() { return std::tie(DebugBoxId, DebugOvenId, DebugFactorieId); }
};

class DebugModule : public ModuleBase<DebugState> {
public:
    using ModuleBase::ModuleBase;

    const DebugState& GetInfo() const { return State; }
};

} // namespace mt
