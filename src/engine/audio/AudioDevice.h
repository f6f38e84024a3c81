#pragma once

#include <memory>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace mt {

struct SoundBuffers;

/// Where sound comes out. While there is none, or the machine has no sound card, sounds take their time all the same,
/// unheard and at no cost. It holds on to nothing of the game's, so it may outlast a restart. One at a time.
class AudioDevice {
public:
    /// `Loopback` mixes into memory when asked, for tests.
    enum class Output { Speakers, Loopback };

    /// A sound that is being played, or soon will be. It falls silent when it is destroyed.
    class Channel {
    public:
        Channel(std::shared_ptr<SoundBuffers> buffers, int variation, float pitch, bool loop);
        ~Channel();
        Channel(const Channel&) = delete;
        Channel& operator=(const Channel&) = delete;

        /// Starts the sound as soon as it has been synthesised. `direction` is in the listener's space; zero for a
        /// sound that comes from nowhere.
        void Update(float gain, Vec3 direction);
        bool HasEnded() const;

    private:
        friend AudioDevice;

        void Release();

        std::shared_ptr<SoundBuffers> _buffers;
        int _variation;
        unsigned _source = 0;
        bool _started = false;
    };

    explicit AudioDevice(Output output = Output::Speakers);
    ~AudioDevice();

    /// The device, if there is one and it works.
    static AudioDevice* Current();

    /// Begins to synthesise the sound on another thread, unless that has been done.
    void Prepare(const SoundPtr& sound);
    std::unique_ptr<Channel> Open(const SoundPtr& sound, int variation, float pitch, bool loop);
    void SetPaused(bool paused);

    /// Loopback only: waits until all that was asked for has been synthesised.
    void FinishSynthesis();
    /// Loopback only: the next stretch of the mix, as (left, right).
    std::vector<Vec2> Mix(float seconds);

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace mt
