/*
 * Plays synthesised sounds through OpenAL. Each sound name has one `SoundBuffers`, whose thread
 * fills the variations in order and counts them in `ready`. Channels share those buffers and look
 * at the count on each `Update`, so a sound begins with the first update that finds something to
 * play, and nobody waits for the synthesis.
 */
#include "engine/audio/AudioDevice.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "engine/audio/Synthesizer.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace mt {

/// The variations of one sound, which a thread of their own fills one after the other.
struct SoundBuffers {
    explicit SoundBuffers(const SoundPtr& recipe) : names(size_t(recipe->variations)) {
        alGenBuffers(ALsizei(names.size()), names.data());
        maker = std::jthread([this, recipe](const std::stop_token& stop) { Guarded([&] { Fill(*recipe, stop); }); });
    }

    void Fill(const SoundRecipe& recipe, const std::stop_token& stop) {
        for (const ALuint name : names) {
            // `ready` is also the index of the buffer being filled. An empty waveform ends the
            // thread and leaves the remaining buffers unfilled.
            const Waveform wave = Synthesize(recipe, ready, stop);
            if (wave.samples.empty()) return;
            alBufferData(name, wave.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wave.samples.data(),
                         ALsizei(wave.samples.size() * sizeof(int16_t)), Waveform::SampleRate);
            // Raised only once the data is in place: a channel that reads 2 may use the first two
            // names.
            ++ready;
        }
    }

    void Join() {
        // Joining a thread twice throws, and both `FinishSynthesis` and the device's destructor
        // come through here.
        if (maker.joinable()) maker.join();
    }

    std::vector<ALuint> names;
    std::atomic<int> ready = 0;
    // Not owned: a channel adds itself when it is made and takes itself out when it is destroyed.
    std::vector<AudioDevice::Channel*> channels;
    // Declared last so that it is destroyed, and thereby joined, before the members its thread
    // works on.
    std::jthread maker;
};

namespace {

AudioDevice* currentDevice = nullptr;

ALCdevice* OpenSpeakers() {
    // Looking for a sound card where there is none fills the terminal with complaints that are not the player's
    // concern.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    std::error_code ignored;
    // The final 0 keeps a value that is already set in the environment.
    if (!std::filesystem::exists("/dev/snd", ignored)) setenv("ALSOFT_DRIVERS", "pipewire,pulse", 0);
    return alcOpenDevice(nullptr);
}

} // namespace

struct AudioDevice::Parts {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Shared with the channels, which may outlive the device and still take themselves off the
    // list in their buffers.
    std::unordered_map<std::string, std::shared_ptr<SoundBuffers>> sounds;
};

AudioDevice::AudioDevice(Output output) : _parts(std::make_unique<Parts>()) {
    if (currentDevice) throw Error("there is a sound device already");
    const bool loopback = output == Output::Loopback;
    // No sound goes through an effect: without sends for them, each of the context's voices is smaller.
    const ALCint speakers[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             Waveform::SampleRate,
                             ALC_MAX_AUXILIARY_SENDS,
                             0,
                             0};
    _parts->device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : OpenSpeakers();
    if (_parts->device) _parts->context = alcCreateContext(_parts->device, loopback ? format : speakers);
    if (!_parts->context) {
        Log::Info("There is no sound device");
        return;
    }
    alcMakeContextCurrent(_parts->context);
    // OpenAL's own falloff is off because the gain passed to `Update` already contains the
    // distance.
    alDistanceModel(AL_NONE);
    // Set only when there is a context, so `Current` gives null after a failed opening and callers
    // go on without sound.
    currentDevice = this;
}

AudioDevice::~AudioDevice() {
    // The order matters: the thread must be done with the buffers, and OpenAL refuses to delete a
    // buffer that a source still uses. The context goes after both, since deleting them needs it.
    for (const auto& [name, buffers] : _parts->sounds) {
        buffers->maker.request_stop();
        buffers->Join();
        for (Channel* channel : buffers->channels) channel->Release();
        alDeleteBuffers(ALsizei(buffers->names.size()), buffers->names.data());
    }
    if (_parts->context) {
        currentDevice = nullptr;
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_parts->context);
    }
    if (_parts->device) alcCloseDevice(_parts->device);
}

AudioDevice* AudioDevice::Current() { return currentDevice; }

void AudioDevice::Prepare(const SoundPtr& sound) {
    // The name is the key, so a recipe loaded again under the same name gets the buffers that
    // exist.
    if (!_parts->sounds.contains(sound->name))
        _parts->sounds.emplace(sound->name, std::make_shared<SoundBuffers>(sound));
}

std::unique_ptr<AudioDevice::Channel> AudioDevice::Open(const SoundPtr& sound, int variation, float pitch, bool loop) {
    Prepare(sound);
    return std::make_unique<Channel>(_parts->sounds.at(sound->name), variation, pitch, loop);
}

void AudioDevice::SetPaused(bool paused) {
    if (_parts->context) paused ? alcDevicePauseSOFT(_parts->device) : alcDeviceResumeSOFT(_parts->device);
}

void AudioDevice::FinishSynthesis() {
    for (const auto& [name, buffers] : _parts->sounds) buffers->Join();
}

std::vector<Vec2> AudioDevice::Mix(float seconds) {
    // One `Vec2` is one frame of two floats, matching the stereo float format that the loopback
    // context was created with.
    std::vector<Vec2> frames(size_t(seconds * Waveform::SampleRate));
    alcRenderSamplesSOFT(_parts->device, frames.data(), ALCsizei(frames.size()));
    return frames;
}

AudioDevice::Channel::Channel(std::shared_ptr<SoundBuffers> buffers, int variation, float pitch, bool loop)
    : _buffers(std::move(buffers)), _variation(variation) {
    _buffers->channels.push_back(this);
    // With every source in use this gives none, and the sound is left out.
    alGenSources(1, &_source);
    // `HasEnded` is then true from the start, and the mixer drops the voice.
    if (!_source) return;
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(_source, AL_LOOPING, loop);
    alSourcef(_source, AL_PITCH, pitch);
}

AudioDevice::Channel::~Channel() {
    Release();
    std::erase(_buffers->channels, this);
}

void AudioDevice::Channel::Update(float gain, Vec3 direction) {
    if (!_source) return;
    alSourcef(_source, AL_GAIN, gain);
    alSourcei(_source, AL_SOURCE_SPATIALIZE_SOFT, direction == Vec3(0) ? AL_AUTO_SOFT : AL_TRUE);
    // OpenAL's listener looks along -z. A wide source never sits in one ear alone.
    alSource3f(_source, AL_POSITION, direction.x, direction.y, -direction.z);
    alSourcef(_source, AL_SOURCE_RADIUS, direction == Vec3(0) ? 0 : 0.9f);

    // Read once, because the thread may raise it between the test for zero and the division.
    const int ready = _buffers->ready;
    if (_started || ready == 0) return;
    // Takes what is there rather than wait for the variation asked for: number 3 with two ready
    // plays 3 % 2 = 1.
    alSourcei(_source, AL_BUFFER, ALint(_buffers->names[size_t(_variation % ready)]));
    alSourcePlay(_source);
    _started = true;
}

bool AudioDevice::Channel::HasEnded() const {
    if (!_source) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    // A source still waiting for its first buffer has not ended, however long the synthesis takes.
    return _started && state == AL_STOPPED;
}

void AudioDevice::Channel::Release() {
    if (_source) alDeleteSources(1, &_source);
    // Zero makes a second release and later updates do nothing, as when the device went before the
    // channel.
    _source = 0;
}

} // namespace mt
