#pragma once

#include "actors/commands/Command.h"

namespace mt {

/// Any of the functions may be left out.
struct CmdWaitData {
    float ExecutionTime = 0;
    std::function<void()> OnComplete;
    /// Called on every frame of the wait.
    std::function<void()> OnExecute;
    std::function<void()> OnFail;
    std::function<bool()> FailCondition;
    /// Across scenes.
    bool KeepAlive = false;
    bool DestroyAfterComplete = false;
};

/// A wait that can be watched, paused and failed. Kept for actions that wait; nothing in the game issues one.
class CmdWait : public TrellactCommand {
public:
    enum class CMDState { Inited, Running, Paused, Complete, Fail };

    /// Makes one on a node of its own.
    static CmdWait& Get(CmdWaitData data);

    /// Only from the beginning: a paused wait has to be undone first.
    void Execute() override;
    void Undo() override;
    void Pause() { Stop(CMDState::Paused); }

    CMDState CurrentState() const { return _state; }
    float ExecutedTime() const { return _tempExec; }
    void SetExecutedTime(float time) { _tempExec = time; }
    float EstimateInSeconds() const { return _data.ExecutionTime - _tempExec; }
    float Progress() const { return _data.ExecutionTime > 0 ? Clamp01(_tempExec / _data.ExecutionTime) : 1; }

private:
    Routine Run();
    void Stop(CMDState state);

    CmdWaitData _data;
    CMDState _state = CMDState::Inited;
    float _tempExec = 0;
};

} // namespace mt
