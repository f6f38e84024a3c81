#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"

// Private to this folder.

namespace mt {

struct Playback {
    float volume = 1;
    /// From 0, the same everywhere, to 1, wholly at its position.
    float spatialBlend = 0;
    Vec3 position;
    Ref<Node> node;
    bool loop = false;
    bool isMusic = false;
    /// A component's own voice: neither counted towards the group's limit nor cut short by it.
    bool isReserved = false;
    float fadeIn = 0;
};

/// One playing of a sound. A handle to it tests true until it ends or is stopped.
class Voice : public Tracked {
public:
    Voice(SoundPtr sound, Playback playback, int variation, float pitch);

    const SoundRecipe& Sound() const { return *_sound; }
    bool IsOn(const Node& node) const { return IsAlive() && settings.node == &node; }
    /// Even the quickest stop is a short fade, because a cut clicks.
    void Stop(float fadeOut = 0.05f);

    Playback settings;

private:
    friend class Mixer;

    void Advance(float seconds);
    void Mix(const Pose& listener, float volume);

    SoundPtr _sound;
    std::unique_ptr<AudioDevice::Channel> _channel;
    /// What ends the voice when there is no device to ask.
    float _timeLeft;
    float _fade;
    float _fadeOut = 0;
};

/// Keeps the voices going, in real time whatever the time scale.
class Mixer : public Tracked {
public:
    static Mixer& Get();
    Mixer();

    Ref<Voice> Start(const SoundPtr& sound, Playback playback);
    /// Those that are fading out too.
    const std::vector<std::unique_ptr<Voice>>& Voices() const { return _voices; }

    float masterVolume = 1;
    float musicVolume = 1;
    Signal<const std::string&> started;

private:
    void Step();
    void LeaveScene();
    void MakeRoomFor(const SoundRecipe& sound);
    int NextVariation(const SoundRecipe& sound);
    /// The main camera hears.
    Pose ListenerPose() const;
    void Mix(Voice& voice, const Pose& listener) const;

    std::vector<std::unique_ptr<Voice>> _voices;
    std::unordered_map<std::string, int> _lastVariations;
    /// Not the shared one, so that adding a sound never changes the course of a seeded game.
    Random _random{1};
};

} // namespace mt
