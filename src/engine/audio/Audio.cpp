/*
 * Lets the game play sounds by name without holding on to them. The ways to play differ only in
 * the `Playback` they fill in; `Start` loads the recipe and hands both to the mixer, which owns
 * the resulting voice. No handle comes back, so the queries and stops search the mixer's voices by
 * node, and by name where one is given.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/Mixer.h"

namespace mt::Audio {
namespace {

void Start(std::string_view name, Playback playback) {
    Guarded([&] {
        const SoundPtr sound = SoundRecipe::Load(name);
        // The recipe alone decides whether a sound looped by name repeats.
        playback.loop = sound->loop;
        Mixer::Get().Start(sound, playback);
    });
}

} // namespace

void Play(std::string_view sound, float volume) { Start(sound, {.volume = volume}); }

void PlayAt(std::string_view sound, Vec3 position, float volume) {
    Start(sound, {.volume = volume, .spatialBlend = 1, .position = position});
}

void PlayOn(std::string_view sound, Node& node, float volume) {
    Start(sound, {.volume = volume, .spatialBlend = 1, .position = node.Position(), .node = node});
}

bool IsPlaying(std::string_view sound, const Node& node) {
    return std::ranges::any_of(Mixer::Get().Voices(),
                               [&](const auto& voice) { return voice->IsOn(node) && voice->Sound().name == sound; });
}

void Stop(std::string_view sound, const Node& node) {
    // Stopping only begins a fade and leaves the voice in the mixer's list, so the loop can go on
    // over that list.
    for (const auto& voice : Mixer::Get().Voices())
        if (voice->IsOn(node) && voice->Sound().name == sound) voice->Stop();
}

void StopAll(const Node& node) {
    for (const auto& voice : Mixer::Get().Voices())
        if (voice->IsOn(node)) voice->Stop();
}

void Prepare(std::string_view sound) {
    Guarded([&] {
        const SoundPtr recipe = SoundRecipe::Load(sound);
        if (AudioDevice* device = AudioDevice::Current()) device->Prepare(recipe);
    });
}

float MasterVolume() { return Mixer::Get().masterVolume; }
void SetMasterVolume(float volume) { Mixer::Get().masterVolume = Clamp01(volume); }
void SetMusicVolume(float volume) { Mixer::Get().musicVolume = Clamp01(volume); }

Signal<const std::string&>& Started() { return Mixer::Get().started; }

} // namespace mt::Audio
