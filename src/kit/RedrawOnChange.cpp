#include "kit/RedrawOnChange.h"

#include "core/SharedTime.h"

namespace mt {

namespace {

// A change made in a frame's steps is drawn after them, in that frame; one made later, or between frames, is drawn
// before the next frame's steps and pointers, so that no input meets the old picture.
constexpr Stage DrawingStages[] = {Stage::Input, Stage::Effects};

/// Of the rules' clock once the server has set it, and of the device's before. What is left of a wait is counted in
/// whole seconds rounded down, and so changes a millisecond after the clock's second turns.
int64_t CountdownSecond() {
    return ((SharedTime::Synced() ? SharedTime::GetTimestamp() : SharedTime::GetTicks()) - 1) / 1000;
}

} // namespace

void RedrawOnChange::Request() {
    if (!_listening || std::exchange(_due, true)) return;
    for (const Stage stage : DrawingStages) Frame::On(stage).Add(this, &RedrawOnChange::DrawIfDue);
}

RedrawOnChange& RedrawOnChange::Source(std::function<void()> listen, std::function<void()> stop) {
    const Listening& source = _sources.emplace_back(std::move(listen), std::move(stop));
    if (_listening) source.listen();
    return *this;
}

RedrawOnChange& RedrawOnChange::EverySecond() {
    return Source(
        [this] {
            _second = CountdownSecond();
            Frame::On(Stage::Input).Add(this, &RedrawOnChange::CheckTheSecond);
        },
        [this] { Frame::On(Stage::Input).Remove(this, &RedrawOnChange::CheckTheSecond); });
}

// Before the frame's steps, so that the draw comes after them, in this frame.
void RedrawOnChange::CheckTheSecond() {
    if (const int64_t second = CountdownSecond(); second != std::exchange(_second, second)) Request();
}

void RedrawOnChange::Switch(bool live) {
    if (live == _listening) return;
    _listening = live;
    for (const Listening& source : _sources) live ? source.listen() : source.stop();
    if (live)
        _draw();
    else
        StopWaiting();
}

void RedrawOnChange::DrawIfDue() {
    StopWaiting();
    if (_owner->IsLive()) _draw();
}

void RedrawOnChange::StopWaiting() {
    _due = false;
    for (const Stage stage : DrawingStages) Frame::On(stage).Remove(this, &RedrawOnChange::DrawIfDue);
}

} // namespace mt
