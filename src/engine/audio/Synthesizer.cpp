#include "engine/audio/Synthesizer.h"

#include <utility>

#include "engine/audio/Tone.h"

namespace mt {
namespace {

constexpr float Rate = Waveform::SampleRate;
constexpr float Peak = 0.9f * 32767;

using Track = std::vector<float>;

class Delay {
public:
    explicit Delay(float seconds) : _samples(std::max<size_t>(size_t(seconds * Rate), 1)) {}

    float Seconds() const { return float(_samples.size()) / Rate; }
    float Out() const { return _samples[_place]; }
    void In(float sample) {
        // A tail that sinks into denormal numbers costs a hundred times as much.
        _samples[_place] = std::abs(sample) > 1e-12f ? sample : 0;
        if (++_place == _samples.size()) _place = 0;
    }

private:
    Track _samples;
    size_t _place = 0;
};

/// Each repeat is duller than the last, as from a far cliff.
class EchoEffect {
public:
    EchoEffect(const SoundRecipe::Echo& echo, float stretch) : _echo(echo), _delay(echo.time * stretch) {}

    float operator()(float dry) {
        _dulled += 0.5f * (_delay.Out() - _dulled);
        _delay.In(dry + _dulled * _echo.feedback);
        return dry + _dulled * _echo.mix;
    }

private:
    SoundRecipe::Echo _echo;
    Delay _delay;
    float _dulled = 0;
};

/// Eight delays of unrelated lengths, each feeding all the others.
class ReverbEffect {
public:
    ReverbEffect(const SoundRecipe::Reverb& reverb, float stretch) : _mix(reverb.mix) {
        for (const float seconds : {0.0231f, 0.0297f, 0.0371f, 0.0433f, 0.0539f, 0.0617f, 0.0743f, 0.0893f})
            _paths.push_back({Delay(seconds * stretch), std::pow(0.001f, seconds * stretch / reverb.time)});
    }

    float operator()(float dry) {
        float sum = 0, wet = 0;
        for (Path& path : _paths) {
            path.dulled += 0.65f * (path.delay.Out() * path.loss - path.dulled);
            sum += path.dulled;
            wet = path.dulled - wet;
        }
        float previous = _paths.back().dulled;
        for (Path& path : _paths) path.delay.In(dry + std::exchange(previous, path.dulled) - sum / 4);
        return dry + wet * _mix * 0.3f;
    }

private:
    struct Path {
        Delay delay;
        float loss;
        float dulled = 0;
    };

    float _mix;
    std::vector<Path> _paths;
};

template <class Effect>
void Apply(Effect effect, Track& track, bool loop) {
    // A loop goes through twice, so that its start hears what rings on from its end.
    if (loop)
        for (const float sample : track) effect(sample);
    for (float& sample : track) sample = effect(sample);
}

void Add(Track& track, const Track& tone, size_t start, float gain, bool loop) {
    size_t place = loop ? start % track.size() : start;
    for (const float sample : tone) {
        if (place >= track.size()) {
            if (!loop) return;
            place = 0;
        }
        track[place++] += sample * gain;
    }
}

void Play(const SoundLayer& layer, const Note& note, std::vector<Track>& tracks, bool loop, Random& random) {
    const auto stray = [&](float reach) { return random.Range(-reach, reach); };
    const float shift = std::exp2(stray(layer.vary.pitch) / 12);
    const float gain = layer.gain * note.gain * (1 - random.Value() * layer.vary.gain);
    const auto start = size_t((note.start + random.Value() * layer.vary.time) * Rate);
    const float angle = (std::clamp(layer.pan + stray(layer.vary.pan), -1.0f, 1.0f) + 1) * Pi / 4;
    const Track tone = RenderTone(layer, note, shift, random);
    if (tracks.size() == 1) return Add(tracks[0], tone, start, gain, loop);
    Add(tracks[0], tone, start, gain * std::cos(angle), loop);
    Add(tracks[1], tone, start, gain * std::sin(angle), loop);
}

void FadeOutEnd(Track& track) {
    const size_t span = std::min<size_t>(track.size(), 64);
    for (size_t i = 0; i < span; ++i) track[track.size() - 1 - i] *= float(i) / float(span);
}

Waveform Normalise(const std::vector<Track>& tracks) {
    float loudest = 1e-6f;
    for (const Track& track : tracks)
        for (const float sample : track) loudest = std::max(loudest, std::abs(sample));
    Waveform waveform{.channels = int(tracks.size())};
    waveform.samples.reserve(tracks.size() * tracks[0].size());
    for (size_t i = 0; i < tracks[0].size(); ++i)
        for (const Track& track : tracks) waveform.samples.push_back(int16_t(track[i] / loudest * Peak));
    return waveform;
}

} // namespace

Waveform Synthesize(const SoundRecipe& recipe, int variation, const std::stop_token& stop) {
    std::vector<Track> tracks(recipe.stereo ? 2 : 1);
    for (Track& track : tracks) track.resize(std::max<size_t>(size_t(recipe.length * Rate), 1));
    Random random(uint64_t(variation) + 1);
    for (const SoundLayer& layer : recipe.layers) {
        for (const Note& note : layer.notes) {
            if (stop.stop_requested()) return {};
            Play(layer, note, tracks, recipe.loop, random);
        }
    }
    // Slightly longer delays on the right make the space sound wide.
    float stretch = 1;
    for (Track& track : tracks) {
        if (stop.stop_requested()) return {};
        if (recipe.echo.time > 0) Apply(EchoEffect(recipe.echo, stretch), track, recipe.loop);
        if (recipe.reverb.time > 0) Apply(ReverbEffect(recipe.reverb, stretch), track, recipe.loop);
        if (!recipe.loop) FadeOutEnd(track);
        stretch = 1.04f;
    }
    return Normalise(tracks);
}

} // namespace mt
