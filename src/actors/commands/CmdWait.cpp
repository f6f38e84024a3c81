#include "actors/commands/CmdWait.h"

namespace mt {

CmdWait& CmdWait::Get(CmdWaitData data) {
    Node& node = Node::Create(fmt::format("cmdWait_exectionTime:{}", data.ExecutionTime));
    if (data.KeepAlive) node.KeepAcrossScenes();
    return node.Add<CmdWait>([&](CmdWait& wait) { wait._data = std::move(data); });
}

void CmdWait::Execute() {
    if (_state == CMDState::Inited) Start(Run());
}

void CmdWait::Undo() {
    Stop(CMDState::Inited);
    _tempExec = 0;
}

void CmdWait::Stop(CMDState state) {
    StopRoutines();
    _state = state;
}

Routine CmdWait::Run() {
    _state = CMDState::Running;
    while (_tempExec < _data.ExecutionTime) {
        if (_data.FailCondition && _data.FailCondition()) {
            Stop(CMDState::Fail);
            if (_data.OnFail) _data.OnFail();
        }
        if (_data.OnExecute) _data.OnExecute();
        _tempExec += Time::Delta();
        co_await NextFrame();
    }
    _state = CMDState::Complete;
    if (_data.OnComplete) _data.OnComplete();
    if (_data.DestroyAfterComplete) Owner().Destroy();
}

} // namespace mt
