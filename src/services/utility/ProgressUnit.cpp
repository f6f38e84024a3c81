/*
 * Drives a timed progress from 0 to 100 through a frame routine, and builds a milestone version on
 * its hooks. Run starts the routine, which moves the progress each frame, calls the tick hook,
 * raises the tick event and completes at 100. Stop and Reset never touch the routine: they change
 * the shared running flag, and it ends itself at its next check.
 */
#include "services/utility/ProgressUnit.h"

#include "engine/utility/AsyncProcessor.h"

namespace mt {

void ProgressUnit::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_processTime));
    fields.Optional("_startEvent", StartEvent);
    fields.Optional("_completeEvent", CompleteEvent);
    fields.Optional("_tickEvent", TickEvent);
    fields.Optional("_cancelEvent", CancelEvent);
    fields.Optional("_resetEvent", ResetEvent);
}

void ProgressUnit::SetProcessTime(float newTime) {
    if (!_running) _processTime = newTime;
}

void ProgressUnit::SetProgress(float value) {
    _progress = std::clamp(value, MIN_PROGRESS, MAX_PROGRESS);
    // With a process time of 20 and a progress of 25 this leaves 20 - 25 * 20 / 100 = 15 seconds.
    _estimatedTime = _processTime - _progress * _processTime / MAX_PROGRESS;
}

void ProgressUnit::Run() {
    if (_running) return;
    // None is made after quit, and then the unit stays as it was.
    const Ref<AsyncProcessor> host = AsyncProcessor::Instance();
    if (!host || !OnRun()) return;
    _running = true;
    const Ref self(this);
    // The new number retires an older routine that still waits for its frame when the unit is
    // stopped and run again at once; the running flag alone would let both advance it.
    host->Start(Advance(self, ++_runs));
    // A listener to the completion may already have destroyed the unit.
    if (self) StartEvent.Raise();
}

void ProgressUnit::Stop() {
    if (!std::exchange(_running, false)) return;
    OnStop();
    CancelEvent.Raise();
}

void ProgressUnit::Reset() {
    // Stopping comes first, since a milestoned unit drops its progress there by flags that OnReset
    // clears; the zero then overrides that drop.
    Stop();
    SetProgress(MIN_PROGRESS);
    OnReset();
    ResetEvent.Raise();
}

Routine ProgressUnit::Advance(Ref<ProgressUnit> unit, int run) {
    // Any listener may stop the unit, start it afresh or destroy it.
    const auto goesOn = [&] { return unit && unit->_running && unit->_runs == run; };
    while (unit->_progress < MAX_PROGRESS) {
        co_await NextFrame();
        if (!goesOn()) co_return;
        const float time = unit->_processTime;
        // At 4 seconds and a frame of 0.1 this adds 100 / 4 * 0.1 = 2.5. Without a process time
        // the first frame completes the run.
        unit->SetProgress(time > 0 ? unit->_progress + MAX_PROGRESS / time * Time::Delta() : MAX_PROGRESS);
        unit->OnUpdateTick();
        if (unit) unit->TickEvent.Raise();
        if (!goesOn()) co_return;
    }
    // Cleared before the event, so that a listener can call Run again, and Reset raises no cancel.
    unit->_running = false;
    unit->CompleteEvent.Raise();
}

void ProgressUnitMilestoned::Declare(Fields& fields) {
    ProgressUnit::Declare(fields);
    fields.Optional(MT_FIELD(_milestones));
    fields.Optional(MT_FIELD(_dropProgressToLastMilestone));
    fields.Optional("_reachedEvent", ReachedEvent);
}

void ProgressUnitMilestoned::AddMilestone(ProgressMilestone milestone) {
    if (IsRunning()) return Log::Error("Can't add milestone while running");
    _milestones.push_back(milestone);
}

bool ProgressUnitMilestoned::OnRun() {
    if (_milestones.empty()) Log::Error("Can't launch with empty milestones");
    // The watched index and the search in OnStop both rely on ascending order. An empty list
    // refuses the run, so OnUpdateTick may index without a check.
    std::ranges::stable_sort(_milestones, {}, &ProgressMilestone::ProgressPercent);
    return !_milestones.empty();
}

void ProgressUnitMilestoned::OnUpdateTick() {
    // Moves on only in the tick after a milestone was reached. With 30 and 60, a jump to 70
    // reports 30 now and 60 on the next tick.
    if (_milestones[_lastMilestone].DropApplied && _lastMilestone + 1 < _milestones.size()) ++_lastMilestone;
    ProgressMilestone& watched = _milestones[_lastMilestone];
    if (Progress() < watched.ProgressPercent) return;
    watched.DropApplied = true;
    ReachedEvent.Raise(watched);
}

void ProgressUnitMilestoned::OnStop() {
    if (!_dropProgressToLastMilestone) return;
    // Finds the first milestone not yet reached; the one before it is where progress falls.
    // Stopped at 45 between 30 and 60, it goes back to 30, and with all reached, to the last.
    const auto next = std::ranges::find(_milestones, false, &ProgressMilestone::DropApplied);
    SetProgress(next == _milestones.begin() ? MIN_PROGRESS : std::prev(next)->ProgressPercent);
}

void ProgressUnitMilestoned::OnReset() {
    _lastMilestone = 0;
    for (ProgressMilestone& milestone : _milestones) milestone.DropApplied = false;
}

} // namespace mt
