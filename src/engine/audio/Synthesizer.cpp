#include "engine/audio/Synthesizer.h"

#include <utility>

#include "engine/audio/Tone.h"

namespace mt {
namespace {

constexpr float Rate = Waveform::SampleRate;
constexpr float Peak = 0.9f * 32767;

using Track = std::vector<float>;

/// A whole channel of a sound, kept in blocks, so that it can be given up block by block as it is written out: a long
/// piece of music would otherwise be held twice over, as floats and as the samples made of them. A whole block is a
/// megabyte, which the allocator takes from the system and gives back as soon as it is released: smaller ones would be
/// left as holes in a heap that the graphics driver's threads share, and hold up the most memory of the start.
class Timeline {
public:
    explicit Timeline(size_t size) : _size(size) {
        for (size_t first = 0; first < size; first += Block) _blocks.emplace_back(std::min(Block, size - first));
    }

    size_t size() const { return _size; }
    float& operator[](size_t place) { return _blocks[place / Block][place % Block]; }
    float operator[](size_t place) const { return _blocks[place / Block][place % Block]; }

    template <class Visit>
    void ForEach(Visit&& visit) {
        for (Track& block : _blocks)
            for (float& sample : block) visit(sample);
    }
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const Track& block : _blocks)
            for (const float sample : block) visit(sample);
    }

    size_t BlockCount() const { return _blocks.size(); }
    const Track& BlockAt(size_t block) const { return _blocks[block]; }
    void Release(size_t block) { Track().swap(_blocks[block]); }

private:
    static constexpr size_t Block = size_t(1) << 18;

    size_t _size;
    std::vector<Track> _blocks;
};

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
void Apply(Effect effect, Timeline& track, bool loop) {
    // A loop goes through twice, so that its start hears what rings on from its end.
    if (loop) std::as_const(track).ForEach([&](float sample) { effect(sample); });
    track.ForEach([&](float& sample) { sample = effect(sample); });
}

void Add(Timeline& track, const Track& tone, size_t start, float gain, bool loop) {
    size_t place = loop ? start % track.size() : start;
    for (const float sample : tone) {
        if (place >= track.size()) {
            if (!loop) return;
            place = 0;
        }
        track[place++] += sample * gain;
    }
}

void Play(const SoundLayer& layer, const Note& note, std::vector<Timeline>& tracks, bool loop, Random& random) {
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

void FadeOutEnd(Timeline& track) {
    const size_t span = std::min<size_t>(track.size(), 64);
    for (size_t i = 0; i < span; ++i) track[track.size() - 1 - i] *= float(i) / float(span);
}

/// Gives up the tracks as it goes.
Waveform Normalise(std::vector<Timeline>& tracks) {
    float loudest = 1e-6f;
    for (const Timeline& track : tracks)
        track.ForEach([&](float sample) { loudest = std::max(loudest, std::abs(sample)); });
    Waveform waveform{.channels = int(tracks.size())};
    waveform.samples.reserve(tracks.size() * tracks[0].size());
    for (size_t block = 0; block < tracks[0].BlockCount(); ++block) {
        for (size_t i = 0; i < tracks[0].BlockAt(block).size(); ++i)
            for (const Timeline& track : tracks)
                waveform.samples.push_back(int16_t(track.BlockAt(block)[i] / loudest * Peak));
        for (Timeline& track : tracks) track.Release(block);
    }
    return waveform;
}

} // namespace

Waveform Synthesize(const SoundRecipe& recipe, int variation, const std::stop_token& stop) {
    std::vector<Timeline> tracks;
    for (int channel = 0; channel < (recipe.stereo ? 2 : 1); ++channel)
        tracks.emplace_back(std::max<size_t>(size_t(recipe.length * Rate), 1));
    Random random(uint64_t(variation) + 1);
    for (const SoundLayer& layer : recipe.layers) {
        for (const Note& note : layer.notes) {
            if (stop.stop_requested()) return {};
            Play(layer, note, tracks, recipe.loop, random);
        }
    }
    // Slightly longer delays on the right make the space sound wide.
    float stretch = 1;
    for (Timeline& track : tracks) {
        if (stop.stop_requested()) return {};
        if (recipe.echo.time > 0) Apply(EchoEffect(recipe.echo, stretch), track, recipe.loop);
        if (recipe.reverb.time > 0) Apply(ReverbEffect(recipe.reverb, stretch), track, recipe.loop);
        if (!recipe.loop) FadeOutEnd(track);
        stretch = 1.04f;
    }
    return Normalise(tracks);
}

} // namespace mt
