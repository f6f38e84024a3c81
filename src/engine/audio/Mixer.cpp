#include "engine/audio/Mixer.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"

namespace mt {
namespace {

Global<Mixer> TheMixer;

/// Falls with the distance as in open air, and the rest of the way to silence over the far half of the range.
float Attenuation(float distance, Vec2 range) {
    return range.x / std::max(distance, range.x) * (1 - SmoothStep((range.x + range.y) / 2, range.y, distance));
}

} // namespace

Voice::Voice(SoundPtr sound, Playback playback, int variation, float pitch)
    : settings(std::move(playback)),
      _sound(std::move(sound)),
      _timeLeft(settings.loop ? Infinity : _sound->length / pitch),
      _fade(settings.fadeIn > 0 ? 0 : 1) {
    if (AudioDevice* device = AudioDevice::Current()) _channel = device->Open(_sound, variation, pitch, settings.loop);
}

void Voice::Stop(float fadeOut) {
    if (!IsAlive()) return;
    _fadeOut = std::max(fadeOut, 0.001f);
    Retire();
}

void Voice::Advance(float seconds) {
    if (settings.node && settings.node->IsActive())
        settings.position = settings.node->Position();
    else if (settings.node.Identity() && settings.loop)
        Stop();

    _timeLeft -= seconds;
    if (_channel ? _channel->HasEnded() : _timeLeft <= 0) {
        Stop();
        _fade = 0;
    } else if (!IsAlive()) {
        _fade = std::max(_fade - seconds / _fadeOut, 0.0f);
    } else if (_fade < 1) {
        _fade = std::min(_fade + seconds / settings.fadeIn, 1.0f);
    }
}

void Voice::Mix(const Pose& listener, float volume) {
    if (!_channel) return;
    const Vec3 offset = glm::inverse(listener.rotation) * (settings.position - listener.position);
    const float distance = glm::length(offset);
    const float gain = Lerp(1.0f, Attenuation(distance, _sound->range), settings.spatialBlend);
    // What sounds at the listener's own feet would otherwise swing from ear to ear as the head turns.
    const float directness = settings.spatialBlend * InverseLerp(0, _sound->range.x, distance);
    const Vec3 direction = settings.spatialBlend > 0 ? Lerp(Axis::Forward, Normalized(offset), directness) : Vec3(0);
    _channel->Update(Clamp01(volume * settings.volume * _sound->volume * _fade * gain), direction);
}

Mixer& Mixer::Get() { return *TheMixer; }

Mixer::Mixer() {
    Frame::On(Stage::Effects).Add(this, &Mixer::Step);
    Scene::Changed().Add(this, &Mixer::LeaveScene);
}

Ref<Voice> Mixer::Start(const SoundPtr& sound, Playback playback) {
    if (!playback.isReserved) MakeRoomFor(*sound);
    const float pitch = std::exp2(_random.Range(-sound->detune, sound->detune) / 12);
    Ref<Voice> voice =
        *_voices.emplace_back(std::make_unique<Voice>(sound, std::move(playback), NextVariation(*sound), pitch));
    Mix(*voice, ListenerPose());
    started.RaiseGuarded(sound->name);
    return voice;
}

void Mixer::Step() {
    if (_voices.empty()) return;
    // Voices that fell silent in the last frame: the device has had the time to glide down to that.
    std::erase_if(_voices, [](const auto& voice) { return !voice->IsAlive() && voice->_fade == 0; });
    const Pose listener = ListenerPose();
    for (const auto& voice : _voices) {
        voice->Advance(Time::UnscaledDelta());
        Mix(*voice, listener);
    }
}

void Mixer::LeaveScene() {
    for (const auto& voice : _voices)
        if (!voice->settings.node && (voice->settings.spatialBlend > 0 || voice->settings.loop)) voice->Stop();
}

void Mixer::MakeRoomFor(const SoundRecipe& sound) {
    int room = sound.voices - 1;
    for (size_t i = _voices.size(); i-- > 0;) {
        const auto& voice = _voices[i];
        // Cutting a loop would only make its owner start it again, and cut another.
        const bool counts = voice->IsAlive() && !voice->settings.isReserved && !voice->settings.loop;
        if (counts && &voice->Sound() == &sound && --room < 0) voice->Stop();
    }
}

int Mixer::NextVariation(const SoundRecipe& sound) {
    int& last = _lastVariations[sound.name];
    return last = (last + _random.Range(1, sound.variations)) % sound.variations;
}

Pose Mixer::ListenerPose() const {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->Owner().GetPose() : Pose();
}

void Mixer::Mix(Voice& voice, const Pose& listener) const {
    voice.Mix(listener, masterVolume * (voice.settings.isMusic ? musicVolume : 1));
}

} // namespace mt
