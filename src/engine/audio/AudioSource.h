#pragma once

#include "engine/audio/SoundRecipe.h"
#include "engine/scene/Scene.h"

namespace mt {

class Voice;

/// Plays a sound that belongs to its node: a fire's crackle, the surf. All of it stops when the source is disabled.
class AudioSource : public Component {
public:
    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    /// Plays `clip` from its start, in place of what this call last began.
    void Play();
    /// Plays a sound once, over whatever else is playing.
    void PlayOnce(const SoundPtr& sound);
    void Stop();
    bool IsPlaying() const;

    SoundPtr clip;
    /// A clip whose recipe is a loop always loops.
    bool loop = false;
    bool playOnEnable = false;
    /// These two also reach what is already playing.
    float volume = 1;
    /// From 0, the same everywhere, to 1, wholly at the node.
    float spatialBlend = 1;

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnFrame() override;
    Ref<Voice> Begin(const SoundPtr& sound, bool looping);

    Ref<Voice> _main;
    std::vector<Ref<Voice>> _voices;
};

} // namespace mt
