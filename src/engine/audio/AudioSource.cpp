/*
 * Turns the component's clip and settings into mixer voices. Every sound goes through `Begin`,
 * which starts a voice on the owner node and keeps a handle in `_voices`; `OnFrame` drops the
 * handles that have ended and passes the current settings to the rest. `_main` also refers to what
 * `Play` last began, so that it can be replaced without touching sounds from `PlayOnce`.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"

namespace mt {

void AudioSource::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(clip));
    fields.Optional(MT_FIELD(loop));
    fields.Optional(MT_FIELD(playOnEnable));
    fields.Optional(MT_FIELD(volume));
    fields.Optional(MT_FIELD(spatialBlend));
}

void AudioSource::Expose(Operations& operations) {
    operations.Add("Play", &AudioSource::Play);
    operations.Add("PlayOnce", &AudioSource::PlayOnce);
    operations.Add("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    if (_main) _main->Stop();
    // Without a clip `Begin` returns an empty handle, which clears `_main`.
    _main = Begin(clip, loop || (clip && clip->loop));
}

void AudioSource::PlayOnce(const SoundPtr& sound) { Begin(sound, false); }

void AudioSource::Stop() {
    for (const Ref<Voice>& voice : std::exchange(_voices, {}))
        if (voice) voice->Stop();
}

bool AudioSource::IsPlaying() const {
    // A handle turns false as soon as its voice is stopped, so one that is fading out no longer
    // counts.
    return std::ranges::any_of(_voices, [](const Ref<Voice>& voice) { return !!voice; });
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnFrame() {
    std::erase_if(_voices, [](const Ref<Voice>& voice) { return !voice; });
    for (const Ref<Voice>& voice : _voices) {
        voice->settings.volume = volume;
        voice->settings.spatialBlend = spatialBlend;
    }
}

Ref<Voice> AudioSource::Begin(const SoundPtr& sound, bool looping) {
    if (!sound || !IsLive()) return {};
    const Ref<Voice> voice = Mixer::Get().Start(sound, {.volume = volume,
                                                        .spatialBlend = spatialBlend,
                                                        .position = Owner().Position(),
                                                        .node = Owner(),
                                                        .loop = looping,
                                                        .isReserved = true});
    return _voices.emplace_back(voice);
}

} // namespace mt
