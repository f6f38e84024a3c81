#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "host/Game.h"

namespace mt {

/// Redraws the component that holds it when something it shows has changed: once a frame at most, after the late
/// steps, and only while the component is live. It listens from the component's enable to its disable, and draws at
/// once on enable. Listeners are held weakly, and a draw checks the component first, so a destroyed one is never
/// called.
///
///     void CraftView::OnCreate() {
///         _redraw.Watch(this, &CraftView::Draw).On(&CraftModule::OnReset).On<LevelUpEvent>();
///     }
class Redraw : public Tracked {
public:
    Redraw() = default;
    Redraw(const Redraw&) = delete;
    Redraw& operator=(const Redraw&) = delete;

    /// Once, from the create hook.
    template <class Owner>
    Redraw& Watch(Owner* owner, void (Owner::*draw)()) {
        _owner = owner;
        _draw = [owner, draw] { (owner->*draw)(); };
        owner->Switched.Add(this, &Redraw::Switch);
        if (owner->IsLive()) Switch(true);
        return *this;
    }

    /// A signal that lives as long as the process.
    template <class... Args>
    Redraw& On(Signal<Args...>& signal) {
        return Source([this, &signal] { signal.Add(this, &Redraw::Request); },
                      [this, &signal] { signal.Remove(this, &Redraw::Request); });
    }

    /// A signal of the current game's module, found anew each time.
    template <class Module, class... Args>
    Redraw& On(Signal<Args...> Module::*signal) {
        return Source([this, signal] { (Rules<Module>().*signal).Add(this, &Redraw::Request); },
                      [this, signal] { (Rules<Module>().*signal).Remove(this, &Redraw::Request); });
    }

    /// An event on the current game's bus.
    template <class Event>
    Redraw& On() {
        return Source([this] { Events().SubscribeTo<Event>(this, &Redraw::Request); },
                      [this] { Events().UnSubscribeTo<Event>(this, &Redraw::Request); });
    }

    /// Draws after this frame's late steps, or the next frame's when those are over.
    void Request();

private:
    Redraw& Source(std::function<void()> listen, std::function<void()> stop);
    void Switch(bool live);
    void DrawIfDue();

    struct Listening {
        std::function<void()> listen, stop;
    };

    Component* _owner = nullptr;
    std::function<void()> _draw;
    std::vector<Listening> _sources;
    bool _listening = false;
    bool _due = false;
};

} // namespace mt
