#pragma once

#include <vector>

#include "engine/scene/Event.h"

// Progress that advances by frames, for timed actions; nothing in the game uses it.

namespace mt {

/// A progress from 0 to 100 that advances once a frame, in game time. A change of scene halts it without any event, and
/// it counts as running until it is stopped.
class ProgressUnit : public Tracked {
public:
    static constexpr float MIN_PROGRESS = 0;
    static constexpr float MAX_PROGRESS = 100;

    virtual void Declare(Fields& fields);

    float Progress() const { return _progress; }
    /// The seconds that are left.
    float EstimatedTime() const { return _estimatedTime; }
    bool IsRunning() const { return _running; }
    bool IsComplete() const { return Approximately(_progress, MAX_PROGRESS); }
    /// The seconds that a whole run takes. Ignored while running.
    void SetProcessTime(float newTime);

    /// One that is already at 100 completes first, and then reports its start.
    void Run();
    void Stop();
    void Reset();

    Event<> StartEvent, CompleteEvent, TickEvent, CancelEvent, ResetEvent;

protected:
    void SetProgress(float value);

    /// False refuses the run.
    virtual bool OnRun() { return true; }
    virtual void OnUpdateTick() {}
    virtual void OnStop() {}
    virtual void OnReset() {}

private:
    static Routine Advance(Ref<ProgressUnit> unit, int run);

    float _progress = 0;
    float _estimatedTime = 0;
    float _processTime = 0;
    bool _running = false;
    /// Tells a routine whether its run is still the present one.
    int _runs = 0;
};

struct ProgressMilestone {
    float ProgressPercent = 0;
    /// Reached in this run.
    bool DropApplied = false;

    void Declare(Fields& fields) { fields.Required("_progressPercent", ProgressPercent); }
};

/// Reports at most one milestone a frame, and the last one in every frame from then on.
class ProgressUnitMilestoned : public ProgressUnit {
public:
    void Declare(Fields& fields) override;

    void AddMilestone(ProgressMilestone milestone);

    Event<ProgressMilestone> ReachedEvent;

private:
    bool OnRun() override;
    void OnUpdateTick() override;
    void OnStop() override;
    void OnReset() override;

    std::vector<ProgressMilestone> _milestones;
    /// The one being watched.
    size_t _lastMilestone = 0;
    bool _dropProgressToLastMilestone = true;
};

} // namespace mt
