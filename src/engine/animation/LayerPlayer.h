#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace mt {

/// Runs one layer's state machine. It touches no node and calls no game code: what happened comes out as `Cue`s.
class LayerPlayer {
public:
    using Controller = AnimatorController;
    /// A bone's offset from its rest pose, by channel.
    using BoneOffset = std::array<Vec3, Controller::ChannelCount>;
    static constexpr BoneOffset AtRest{Vec3(0), Vec3(0), Vec3(1)};

    struct Cue {
        const Controller::State* entered = nullptr;
        const Controller::State* exited = nullptr;
        const Controller::ClipEvent* event = nullptr;
    };

    struct Playing {
        const Controller::State* state = nullptr;
        /// In passes through the clip.
        double time = 0;
        float weight = 0;
        /// A state that is being left fires no event from this time on.
        double silentFrom = Infinity;
    };

    LayerPlayer(const Controller& controller, const Controller::Layer& layer, std::vector<Cue>& cues);

    void Advance(float seconds, std::span<float> parameters, std::vector<Cue>& cues);
    /// Blends this layer into `pose`, which starts as a copy of `below`, and adds its clips' curves to `driven`.
    void Sample(std::span<const float> parameters, std::span<const BoneOffset> below, std::span<BoneOffset> pose,
                std::span<float> driven) const;

    /// The state being left, during a cross-fade.
    const Playing& Current() const { return _playing[_playing.size() - (Next() ? 2 : 1)]; }
    const Playing* Next() const { return _playing.size() > 1 ? &_playing.back() : nullptr; }
    float ClipLength(const Controller::State& state, std::span<const float> parameters) const;

private:
    struct WeightedClip {
        const Controller::Clip* clip = nullptr;
        float weight = 0;
    };

    /// The clips that a state plays, the heavier first.
    std::array<WeightedClip, 2> ClipsOf(const Controller::State& state, std::span<const float> parameters) const;
    void AdvanceState(Playing& playing, float seconds, std::span<const float> parameters, std::vector<Cue>& cues) const;
    void AdvanceFade(float seconds, std::vector<Cue>& cues);
    /// A trigger may start the state that is already playing again; a lasting condition would do so on every frame.
    bool Retriggers(const Controller::Transition& transition) const;
    bool IsDue(const Controller::Transition& transition, double timeBefore, std::span<const float> parameters) const;
    void Follow(const Controller::Transition& transition, std::span<float> parameters, std::vector<Cue>& cues);

    const Controller* _controller;
    const Controller::Layer* _layer;
    /// Oldest first; all but the last are fading out.
    std::vector<Playing> _playing;
    float _fadeTime = 0;
};

} // namespace mt
