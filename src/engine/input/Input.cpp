/*
 * Gathers queued input events into one shared state that the readers ask during a frame. `Send`
 * only appends to the queue; `BeginFrame` clears what belonged to the last frame, then takes
 * events in order until one does not fit. It has to run before the readers in each frame, or they
 * see the last one again.
 */
#include "engine/input/Input.h"

#include <bitset>
#include <deque>
#include <utility>

#include "engine/base/Global.h"

namespace mt::Input {
namespace {

using namespace InputEvents;
using Phase = Finger::Phase;
using Keys = std::bitset<128>;

constexpr float PinchPerNotch = 120;

// Indexes a `Keys` set unchecked, so `Key` must stay within 128 entries.
size_t Bit(Key key) { return static_cast<size_t>(key); }

/// Each `Take` tells whether the event fits into this frame. One that would hide an earlier one waits for the next.
struct Devices {
    bool Take(const FingerDown& event) {
        // A lifted finger stays listed until the next `BeginFrame`, so a new touch with its id
        // waits until then, and no id is listed twice. A repeated down is swallowed.
        if (const Finger* finger = FindFinger(event.id)) return !finger->IsLifted();
        fingers.push_back({.id = event.id, .position = event.position});
        return true;
    }

    bool Take(const FingerMove& event) {
        Finger* finger = FindFinger(event.id);
        if (!finger || finger->IsLifted() || finger->position == event.position) return true;
        // `Began` must last a whole frame, so the move waits. Later moves add up: from x 10 to 13
        // and on to 18 makes 8.
        if (finger->phase == Phase::Began) return false;
        finger->movement += event.position - finger->position;
        finger->position = event.position;
        finger->phase = Phase::Moved;
        return true;
    }

    bool Take(const FingerUp& event) {
        Finger* finger = FindFinger(event.id);
        if (!finger || finger->IsLifted()) return true;
        if (finger->phase == Phase::Began) return false;
        finger->phase = Phase::Ended;
        return true;
    }

    bool Take(const KeyDown& event) { return SetKey(event.key, true); }
    bool Take(const KeyUp& event) { return SetKey(event.key, false); }

    bool Take(const Text& event) {
        text += event.text;
        return true;
    }

    bool Take(const InputEvents::Wheel& event) {
        wheel += event.notches;
        wheelPosition = event.position;
        return true;
    }

    bool Take(const Look& event) {
        look += event.movement;
        return true;
    }

    bool SetKey(Key key, bool down) {
        if (key == Key::None || held[Bit(key)] == down) return true;
        // The key has already changed in this frame. In a quick tap the down sets `held` while
        // `heldBefore` is still false, so the up waits until `BeginFrame` has copied `held`.
        if (heldBefore[Bit(key)] == down) return false;
        held[Bit(key)] = down;
        return true;
    }

    Finger* FindFinger(int id) {
        const auto found = std::ranges::find(fingers, id, &Finger::id);
        return found == fingers.end() ? nullptr : &*found;
    }

    std::deque<InputEvent> queue;
    std::vector<Finger> fingers;
    Keys held;
    Keys heldBefore;
    std::string text;
    float wheel = 0;
    Vec2 wheelPosition;
    Vec2 look;
    bool typing = false;
    bool releaseWanted = false;
    bool interrupted = false;
};

Global<Devices> State;

} // namespace

std::span<const Finger> Fingers() { return State->fingers; }

bool IsHeld(Key key) { return State->held[Bit(key)]; }
bool IsAnyHeld() { return State->held.any(); }
bool WentDown(Key key) { return IsHeld(key) && !State->heldBefore[Bit(key)]; }
bool WentUp(Key key) { return !IsHeld(key) && State->heldBefore[Bit(key)]; }
bool WasInterrupted() { return State->interrupted; }

float Wheel() { return State->wheel; }
Vec2 WheelPosition() { return State->wheelPosition; }

float Pinch() {
    float pinch = Wheel() * PinchPerNotch;
    if (const auto fingers = Fingers(); fingers.size() >= 2) {
        const Vec2 span = fingers[1].position - fingers[0].position;
        // Taking both movements back gives the earlier span. Fingers at x 100 and 300 that moved
        // by -10 and +20 were 170 apart and are now 200: a pinch of 30.
        pinch += glm::length(span) - glm::length(span - fingers[1].movement + fingers[0].movement);
    }
    return pinch;
}

Vec2 MoveAxes() {
    if (IsTyping()) return {};
    const auto either = [](Key letter, Key arrow) { return IsHeld(letter) || IsHeld(arrow) ? 1.0f : 0.0f; };
    return Normalized(Vec2(either(Key::D, Key::Right) - either(Key::A, Key::Left),
                           either(Key::W, Key::Up) - either(Key::S, Key::Down)));
}

Vec2 LookAxes() { return State->look; }

const std::string& TypedText() { return State->text; }
void SetTyping(bool typing) { State->typing = typing; }
bool IsTyping() { return State->typing; }

void Send(InputEvent event) { State->queue.push_back(std::move(event)); }

void ReleaseAll() {
    State->queue.clear();
    // `BeginFrame` does the release; events sent after this call stay queued and are taken in
    // after it.
    State->releaseWanted = true;
}

void BeginFrame() {
    Devices& devices = *State;
    devices.interrupted = std::exchange(devices.releaseWanted, false);
    // Comes before the marking below, so that cancelled fingers stay listed for one frame.
    std::erase_if(devices.fingers, std::mem_fn(&Finger::IsLifted));
    for (Finger& finger : devices.fingers) {
        finger.phase = devices.interrupted ? Phase::Cancelled : Phase::Resting;
        finger.movement = {};
    }
    // Copied before the reset, so that `WentUp` is true for keys that an interruption lets go.
    devices.heldBefore = devices.held;
    if (devices.interrupted) devices.held.reset();
    devices.text.clear();
    devices.wheel = 0;
    devices.look = {};

    // A refused event stays at the front and holds back those behind it, which keeps their order.
    const auto take = [&](const auto& event) { return devices.Take(event); };
    while (!devices.queue.empty() && std::visit(take, devices.queue.front())) devices.queue.pop_front();
}

} // namespace mt::Input
