#pragma once

#include "engine/scene/Scene.h"

namespace mt {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

/// A command that lives in the scene.
class TrellactCommand : public Component, public ICommand {};

/// Undoes itself a while after it was executed.
class TimerCommand : public TrellactCommand {
public:
    void Init(float executeTime) { _executeTime = executeTime; }
    void Execute() override {
        _inExecution = true;
        ResetTimer();
    }
    void Undo() override { _inExecution = false; }
    void SetExecutionState(bool inExecution) { _inExecution = inExecution; }
    void ResetTimer() { _timer = 0; }

private:
    void OnFrame() override {
        if (_inExecution && (_timer += Time::Delta()) >= _executeTime) Undo();
    }

    float _executeTime = 0;
    float _timer = 0;
    bool _inExecution = false;
};

} // namespace mt
