/*
 * Gathers many change signals into a single draw. `Request` books a one-time callback in the
 * effects stage, `DrawIfDue` takes it out again and draws, and `Switch` connects or disconnects
 * all sources together.
 */
#include "ui/Redraw.h"

namespace mt {

void Redraw::Request() {
    // The order matters: while not listening, `_due` stays false. If three signals fire in one
    // frame, the first books the draw and the other two return here.
    if (!_listening || std::exchange(_due, true)) return;
    Frame::On(Stage::Effects).Add(this, &Redraw::DrawIfDue);
}

Redraw& Redraw::Source(std::function<void()> listen, std::function<void()> stop) {
    const Listening& source = _sources.emplace_back(std::move(listen), std::move(stop));
    if (_listening) source.listen();
    return *this;
}

void Redraw::Switch(bool live) {
    if (live == _listening) return;
    _listening = live;
    for (const Listening& source : _sources) live ? source.listen() : source.stop();
    if (live) {
        _draw();
    } else if (std::exchange(_due, false)) {
        Frame::On(Stage::Effects).Remove(this, &Redraw::DrawIfDue);
    }
}

void Redraw::DrawIfDue() {
    Frame::On(Stage::Effects).Remove(this, &Redraw::DrawIfDue);
    if (!std::exchange(_due, false) || !_owner->IsLive()) return;
    _draw();
}

} // namespace mt
