#pragma once

#include <functional>
#include <vector>

#include "engine/base/Global.h"
#include "engine/scene/Component.h"
#include "host/Game.h"
#include "services/localization/GameLocalization.h"

namespace mt {

/// Redraws the component that holds it when something it shows has changed, once a frame at most, and only while the
/// component is live: after the frame's late steps, or before the next frame's steps for a change that comes later. It
/// listens from the component's enable to its disable, and draws at once on enable. Listeners are held weakly, and a
/// draw checks the component first, so a destroyed one is never called.
///
///     void RecipeView::OnCreate() {
///         _redraw.Watch(this, &RecipeView::Draw).On(&CraftModule::OnReset).On<LevelUpEvent>();
///     }
class RedrawOnChange : public Tracked {
public:
    RedrawOnChange() = default;
    RedrawOnChange(const RedrawOnChange&) = delete;
    RedrawOnChange& operator=(const RedrawOnChange&) = delete;

    /// Once, from the create hook.
    template <class Owner>
    RedrawOnChange& Watch(Owner* owner, void (Owner::*draw)()) {
        _owner = owner;
        _draw = [owner, draw] { (owner->*draw)(); };
        owner->Switched.Add(this, &RedrawOnChange::Switch);
        // What it shows is in the player's language.
        On(GameLocalization::OnLocalizationChanged);
        if (owner->IsLive()) Switch(true);
        return *this;
    }

    /// A process-wide signal.
    template <class... Args>
    RedrawOnChange& On(Global<Signal<Args...>>& signal) {
        return Source([this, &signal] { signal->Add(this, &RedrawOnChange::Request); },
                      [this, &signal] {
                          if (signal.InUse()) signal->Remove(this, &RedrawOnChange::Request);
                      });
    }

    /// A signal of the current game's module, found anew each time.
    template <class Module, class... Args>
    RedrawOnChange& On(Signal<Args...> Module::*signal) {
        return Source([this, signal] { (Rules<Module>().*signal).Add(this, &RedrawOnChange::Request); },
                      [this, signal] { (Rules<Module>().*signal).Remove(this, &RedrawOnChange::Request); });
    }

    /// An event on the current game's bus.
    template <class Event>
    RedrawOnChange& On() {
        return Source([this] { Events().SubscribeTo<Event>(this, &RedrawOnChange::Request); },
                      [this] { Events().UnSubscribeTo<Event>(this, &RedrawOnChange::Request); });
    }

    /// Once a second, as the rules' clock turns it: a countdown to a whole second, as to midnight, is then right in
    /// every frame, and one to any other time within the second.
    RedrawOnChange& EverySecond();

    /// Draws after this frame's late steps, or before the next frame's steps when those are over.
    void Request();

private:
    RedrawOnChange& Source(std::function<void()> listen, std::function<void()> stop);
    void Switch(bool live);
    void DrawIfDue();
    void StopWaiting();
    void CheckTheSecond();

    struct Listening {
        std::function<void()> listen, stop;
    };

    Component* _owner = nullptr;
    std::function<void()> _draw;
    std::vector<Listening> _sources;
    bool _listening = false;
    bool _due = false;
    int64_t _second = 0;
};

} // namespace mt
