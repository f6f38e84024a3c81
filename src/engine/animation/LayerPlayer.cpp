/*
 * Plays the state machine of one layer. The list of playing states has the newest at the back, and
 * a cross-fade is simply more than one entry, with weights that shift toward the last. Advance
 * moves time and fades on, then takes at most one transition; Sample adds the weighted clips to a
 * pose without changing the player. Entries, exits and clip events are only noted as cues, for the
 * caller to deliver. Time counts in clip lengths, so 2.25 is a quarter into the third pass.
 */
#include "engine/animation/LayerPlayer.h"

namespace mt {
namespace {

/// Bounds the work of a frame, however absurd the speed.
constexpr double MaxPassesPerFrame = 100;

bool Holds(const AnimatorController::Condition& condition, std::span<const float> parameters) {
    using enum AnimatorController::Condition::Test;
    // Exact comparison suits whole numbers and booleans, which floats hold without rounding.
    const float value = parameters[condition.parameter];
    switch (condition.test) {
        case Equal: return value == condition.value;
        case NotEqual: return value != condition.value;
        case Less: return value < condition.value;
        case Greater: return value > condition.value;
    }
    return false;
}

} // namespace

LayerPlayer::LayerPlayer(const Controller& controller, const Controller::Layer& layer, std::vector<Cue>& cues)
    : _controller(&controller), _layer(&layer), _playing{{.state = &layer.states.front(), .weight = 1}} {
    cues.push_back({.entered = &layer.states.front()});
}

void LayerPlayer::Advance(float seconds, std::span<float> parameters, std::vector<Cue>& cues) {
    // Kept for IsDue, which has to know what the newest state passed during this frame.
    const double timeBefore = _playing.back().time;
    for (Playing& playing : _playing) AdvanceState(playing, seconds, parameters, cues);
    AdvanceFade(seconds, cues);

    // Only a transition from any state can break into a cross-fade, and it cuts short whatever was going on.
    for (const Controller::Transition& transition : _layer->fromAnyState) {
        // Without this, a condition that stays true would restart the state on every frame. A
        // trigger is used up by the transition, so it may restart it.
        if (&_layer->states[transition.target] == _playing.back().state && !Retriggers(transition)) continue;
        if (!IsDue(transition, timeBefore, parameters)) continue;
        // States cut short raise no more clip events while they fade out.
        for (Playing& playing : _playing) playing.silentFrom = 0;
        return Follow(transition, parameters, cues);
    }
    if (Next()) return;
    for (const Controller::Transition& transition : _playing.back().state->transitions) {
        if (!IsDue(transition, timeBefore, parameters)) continue;
        // A state left in the normal way finishes the events of its current pass. Left at 2.4, it
        // still raises one at 2.9 but not one at 3.1.
        _playing.back().silentFrom = std::ceil(_playing.back().time);
        return Follow(transition, parameters, cues);
    }
}

void LayerPlayer::AdvanceState(Playing& playing, float seconds, std::span<const float> parameters,
                               std::vector<Cue>& cues) const {
    const Controller::State& state = *playing.state;
    const float speed = state.speed * (state.speedParameter ? parameters[*state.speedParameter] : 1);
    const double from = playing.time;
    // Half a second of a clip of 2 seconds adds 0.25. Blended clips share this time, so they stay
    // in step whatever their lengths.
    playing.time += seconds * speed / ClipLength(state, parameters);

    // Events come from the heavier clip alone; otherwise a blend of walk and run would raise both
    // sets of footsteps.
    const Controller::Clip* clip = ClipsOf(state, parameters)[0].clip;
    if (!clip) return;
    const double to =
        std::min({playing.time, playing.silentFrom, clip->loop ? std::floor(from) + MaxPassesPerFrame : 1});
    // The start counts and the end doesn't, so an event on the border between two frames is raised
    // once. From 0.9 to 1.2, an event at 0.1 is found in pass 1, at 1.1.
    for (double pass = std::floor(from); pass < to; ++pass)
        for (const Controller::ClipEvent& event : clip->events)
            if (pass + event.at >= from && pass + event.at < to) cues.push_back({.event = &event});
}

void LayerPlayer::AdvanceFade(float seconds, std::vector<Cue>& cues) {
    if (!Next()) return;
    const float before = _playing.back().weight;
    const float now = _fadeTime > 0 ? std::min(before + seconds / _fadeTime, 1.0f) : 1;
    // Shrinks the older states together so that the weights still add up to 1. When the newest
    // goes from 0.25 to 0.5, the rest are multiplied by 2/3 and go from 0.75 to 0.5. The newest is
    // scaled too, but set right after.
    for (Playing& playing : _playing) playing.weight *= (1 - now) / (1 - before);
    _playing.back().weight = now;
    if (now < 1) return;

    for (auto left = _playing.begin(); left + 1 != _playing.end(); ++left) cues.push_back({.exited = left->state});
    _playing.erase(_playing.begin(), _playing.end() - 1);
}

bool LayerPlayer::Retriggers(const Controller::Transition& transition) const {
    return std::ranges::any_of(transition.conditions, [this](const Controller::Condition& condition) {
        return _controller->parameters[condition.parameter].isTrigger;
    });
}

bool LayerPlayer::IsDue(const Controller::Transition& transition, double timeBefore,
                        std::span<const float> parameters) const {
    if (transition.at) {
        const Playing& playing = _playing.back();
        const Controller::Clip* clip = ClipsOf(*playing.state, parameters)[0].clip;
        // A loop can be left as it passes the point; anything else, from the point on.
        const bool passed = std::floor(playing.time - *transition.at) > std::floor(timeBefore - *transition.at);
        if (playing.time < *transition.at || (clip && clip->loop && !passed)) return false;
    }
    return std::ranges::all_of(transition.conditions, [&](auto& condition) { return Holds(condition, parameters); });
}

void LayerPlayer::Follow(const Controller::Transition& transition, std::span<float> parameters,
                         std::vector<Cue>& cues) {
    // Cleared for good, so layers that advance later in the frame don't see the trigger.
    for (const Controller::Condition& condition : transition.conditions)
        if (_controller->parameters[condition.parameter].isTrigger) parameters[condition.parameter] = 0;
    _playing.push_back({.state = &_layer->states[transition.target]});
    _fadeTime = transition.fade;
    cues.push_back({.entered = _playing.back().state});
    // Lets a fade of zero length end at once, with the exit cues right after the entry.
    AdvanceFade(0, cues);
}

std::array<LayerPlayer::WeightedClip, 2> LayerPlayer::ClipsOf(const Controller::State& state,
                                                              std::span<const float> parameters) const {
    if (state.clips.empty()) return {};
    const float value = state.blendParameter ? parameters[*state.blendParameter] : 0;
    // With points at 0, 2 and 6, a value of 3 lies between 2 and 6 and gives shares of 0.75 and
    // 0.25. Outside the points, both ends are the same clip.
    const auto above = std::ranges::upper_bound(state.clips, value, {}, &Controller::BlendPoint::value);
    const Controller::BlendPoint& low = above == state.clips.begin() ? *above : above[-1];
    const Controller::BlendPoint& high = above == state.clips.end() ? low : *above;

    const float share = InverseLerp(low.value, high.value, value);
    const WeightedClip first{&_controller->clips[low.clip], 1 - share};
    const WeightedClip second{&_controller->clips[high.clip], share};
    // The heavier clip comes first; AdvanceState and IsDue rely on that.
    return share > 0.5f ? std::array{second, first} : std::array{first, second};
}

float LayerPlayer::ClipLength(const Controller::State& state, std::span<const float> parameters) const {
    const auto [first, second] = ClipsOf(state, parameters);
    // A state without clips counts as 1 second long, so its time runs in seconds and the division
    // in AdvanceState holds.
    return first.clip ? first.clip->length * first.weight + second.clip->length * second.weight : 1;
}

void LayerPlayer::Sample(std::span<const float> parameters, std::span<const BoneOffset> below,
                         std::span<BoneOffset> pose, std::span<float> driven) const {
    for (const Playing& playing : _playing) {
        for (const auto& [clip, share] : ClipsOf(*playing.state, parameters)) {
            const float weight = playing.weight * share;
            if (weight == 0) continue;
            // Wrapped before it is narrowed to float, so a loop that has run for long keeps its
            // precision.
            const auto time = static_cast<float>(clip->loop ? playing.time - std::floor(playing.time) : playing.time);
            for (const Controller::Track& track : clip->tracks) {
                const Vec3& base = (_layer->additive ? AtRest : below[track.bone])[track.channel];
                // Adding the difference from the base moves the pose toward the clip: from 10
                // below to 30 in the clip, a weight of 0.5 gives 20. An additive layer measures
                // from rest instead, so a clip at rest changes nothing.
                pose[track.bone][track.channel] += (track.curve.Evaluate(time + track.phase) - base) * weight;
            }
            for (const auto& [parameter, curve] : clip->parameterCurves)
                driven[parameter] += curve.Evaluate(time) * weight;
        }
    }
}

} // namespace mt
