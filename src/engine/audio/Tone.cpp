/*
 * Renders one note of a layer as a single channel of samples. RenderTone sizes a zeroed buffer,
 * Oscillate adds one oscillator per overtone to it block by block, and drive, filters and envelope
 * then rework it in place, in this order. Sweeps follow time divided by the note's length, so they
 * hold their last point through the release. Random values come from the caller's generator, so
 * their order decides how a tone turns out.
 */
#include "engine/audio/Tone.h"

#include <span>

#include "engine/audio/Synthesizer.h"

namespace mt {
namespace {

constexpr float Rate = Waveform::SampleRate;
/// Sweeps and envelopes are worked out once for this many samples.
constexpr size_t Block = 16;

using Samples = std::span<float>;

/// Of a phase in 0..1. Within 0.1%, and several times as quick as the library's.
float Sine(float phase) {
    // Phase 0.25 gives x = 0.5 and a parabola of 1, which the last line leaves at 1; at phase
    // 0.125 it bends 0.75 to 0.708, where the true sine is 0.707.
    const float x = 1 - 2 * phase;
    const float parabola = 4 * x * (1 - std::abs(x));
    return parabola * (0.775f + 0.225f * std::abs(parabola));
}

/// Rounds off a jump at phase 0, which would otherwise fold back as harsh false tones.
float Rounding(float phase, float step) {
    const auto square = [](float x) { return x * x; };
    // Within one step of the jump, the saw is bent so that both sides meet at 0: at phase 0 it
    // becomes -1 + 1, and just before phase 1 it becomes 1 - 1.
    if (phase < step) return -square(1 - phase / step);
    return phase > 1 - step ? square(1 + (phase - 1) / step) : 0;
}

float Saw(float phase, float step) { return 2 * phase - 1 - Rounding(phase, step); }

// -6.9 is about the natural logarithm of 0.001, so the level is 60 dB down once `time` reaches
// `decay`. The floor of -30 keeps the result well above denormal numbers.
float Decayed(float time, float decay) { return decay > 0 ? std::exp(std::max(-6.9f * time / decay, -30.0f)) : 1; }

/// Ramps are quarter sines, so that noise which fades in over noise that fades out stays level.
float Envelope(const Instrument& instrument, float time, float length) {
    const auto ramp = [](float time, float span) { return time >= span ? 1 : Sine(Clamp01(time / span) / 4); };
    const float tremolo = instrument.tremolo.depth * (1 - Sine(glm::fract(time * instrument.tremolo.rate))) / 2;
    return ramp(time, instrument.attack) * ramp(length + instrument.release - time, instrument.release) *
           Decayed(std::max(time - instrument.attack, 0.0f), instrument.decay) * instrument.swell.At(time / length) *
           (1 - Clamp01(tremolo));
}

// The source of one overtone. Phase, noise and string live on between calls of AddTo, so that
// consecutive blocks join without a click. A plucked string gets its pitch once, in the
// constructor, and ignores the frequencies passed later.
class Oscillator {
public:
    Oscillator(Wave wave, float frequency, uint64_t seed) : _wave(wave), _random(seed) {
        if (wave == Wave::Pluck) Pluck(frequency);
    }

    void AddTo(Samples out, float frequency, float gain) {
        const float step = frequency / Rate;
        const auto periodic = [&](auto shape) {
            // From 15360 Hz up, close to half the sample rate, a wave adds nothing. This also
            // keeps the two zones that Rounding bends apart.
            if (step >= 0.48f) return;
            for (float& sample : out) {
                sample += gain * shape(_phase);
                _phase += step;
                if (_phase >= 1) _phase -= 1;
            }
        };
        const auto each = [&](auto next) {
            for (float& sample : out) sample += gain * next();
        };
        switch (_wave) {
            case Wave::Sine: return periodic([](float phase) { return Sine(phase); });
            case Wave::Triangle: return periodic([](float phase) { return 1 - std::abs(4 * phase - 2); });
            case Wave::Saw: return periodic([=](float phase) { return Saw(phase, step); });
            case Wave::Square:
                return periodic([=](float phase) { return Saw(phase, step) - Saw(glm::fract(phase + 0.5f), step); });
            case Wave::Pluck: return each([this] { return Vibrate(); });
            case Wave::WhiteNoise: return each([this] { return White(); });
            case Wave::PinkNoise: return each([this] { return Pink(); });
            case Wave::BrownNoise: return each([this] { return _memory.x = 0.98f * _memory.x + 0.2f * White(); });
        }
    }

private:
    float White() { return _random.Range(-1.0f, 1.0f); }

    /// Three low-passed copies of the same noise, a decade apart, add up to a slope of 3 dB an octave.
    float Pink() {
        const float white = White();
        _memory = _memory * Vec3(0.996f, 0.96f, 0.65f) + white * Vec3(0.04f, 0.11f, 0.3f);
        return _memory.x + _memory.y + _memory.z + 0.08f * white;
    }

    /// A string is a loop of samples one period long, which gets a little duller on every round.
    void Pluck(float frequency) {
        // The dulling takes half a sample, and an all-pass filter makes up the fraction that is left.
        const float period = std::clamp(Rate / frequency, 4.0f, Rate / 20) - 0.5f;
        // Taking off 0.3 first keeps the fraction between 0.3 and 1.3, and so _tuning well inside
        // -1 to 1. At 440 Hz the period is 72.2, the string 71 samples long and the fraction 1.23,
        // which makes _tuning -0.10.
        _string.resize(size_t(period - 0.3f));
        const float fraction = period - float(_string.size());
        _tuning = (1 - fraction) / (1 + fraction);
        float mean = 0;
        for (size_t i = 0; i < _string.size(); ++i) {
            const float along = float(i) / float(_string.size());
            _string[i] = 1.6f * std::min(along / 0.15f, (1 - along) / 0.85f) + 0.3f * White();
            mean += _string[i] / float(_string.size());
        }
        // The averaging in Vibrate does not wear down a constant offset, so it has to go before
        // the string sounds.
        for (float& sample : _string) sample -= mean;
    }

    float Vibrate() {
        const float sample = _string[_place];
        const float dulled = (sample + _memory.x) / 2;
        // The all-pass filter: _memory holds the last sample, its dulled value and the last
        // result, in that order. What is stored here is heard one round later.
        _string[_place] = _tuning * (dulled - _memory.z) + _memory.y;
        _memory = {sample, dulled, _string[_place]};
        if (++_place == _string.size()) _place = 0;
        return sample;
    }

    Wave _wave;
    Random _random;
    float _phase = 0;
    Vec3 _memory;
    std::vector<float> _string;
    size_t _place = 0;
    float _tuning = 0;
};

/// A two-pole state-variable filter, which stays stable however fast its frequency is swept.
void ApplyFilter(const SoundFilter& filter, Samples samples, float length, float shift) {
    const float damping = 1 / filter.resonance;
    float bandState = 0, lowState = 0, slope = 0, scale = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i % Block == 0 && (i == 0 || filter.frequency.points.size() > 1)) {
            const float frequency = filter.frequency.RatioAt(float(i) / Rate / length) * shift;
            // The tangent runs to infinity at half the sample rate, so the cutoff stops at 15040
            // Hz.
            slope = std::tan(Pi * std::min(frequency / Rate, 0.47f));
            scale = 1 / (1 + slope * (slope + damping));
        }
        const float high = (samples[i] - (damping + slope) * bandState - lowState) * scale;
        const float band = slope * high + bandState;
        const float low = slope * band + lowState;
        bandState = band + slope * high;
        lowState = low + slope * band;
        using enum SoundFilter::Kind;
        samples[i] = filter.kind == LowPass ? low : filter.kind == HighPass ? high : band * damping;
    }
}

void Oscillate(const SoundLayer& layer, const Note& note, float shift, Random& random, Samples samples) {
    const Instrument& instrument = layer.instrument;
    const auto frequencyAt = [&](float time) {
        const float progress = time / note.length;
        return layer.frequency.RatioAt(progress) * instrument.bend.RatioAt(progress) * note.pitch * shift;
    };
    std::vector<Oscillator> oscillators;
    for (const Overtone& overtone : instrument.overtones)
        oscillators.emplace_back(instrument.wave, frequencyAt(0) * overtone.ratio, random.Next());

    float unsteadiness = 0;
    for (size_t first = 0; first < samples.size(); first += Block) {
        const float time = float(first) / Rate;
        // A random walk pulled back towards 0 and renewed every half millisecond. It stays within
        // 0.5 / 0.15, about 3.3, so a roughness of 1 strays by at most 3.3 semitones.
        unsteadiness = 0.85f * unsteadiness + 0.5f * random.Range(-1.0f, 1.0f);
        const float semitones = instrument.vibrato.depth * Sine(glm::fract(time * instrument.vibrato.rate)) +
                                instrument.roughness * unsteadiness;
        const float frequency = frequencyAt(time) * std::exp2(semitones / 12);
        const Samples block = samples.subspan(first, std::min(Block, samples.size() - first));
        for (size_t i = 0; i < oscillators.size(); ++i) {
            const Overtone& overtone = instrument.overtones[i];
            const float gain = overtone.gain * Decayed(time, overtone.decay);
            // An overtone more than 80 dB down is skipped. Its gain does not rise again, so the
            // halted phase is not missed.
            if (gain > 1e-4f) oscillators[i].AddTo(block, frequency * overtone.ratio, gain);
        }
    }
}

} // namespace

std::vector<float> RenderTone(const SoundLayer& layer, const Note& note, float shift, Random& random) {
    const Instrument& instrument = layer.instrument;
    float duration = note.length + instrument.release;
    // At 1.2 decays after the attack the level is about 72 dB down, and the rest is not rendered:
    // a note of 2 seconds with an attack of 0.002 and a decay of 0.5 takes only 0.602.
    if (instrument.decay > 0) duration = std::min(duration, instrument.attack + instrument.decay * 1.2f);
    std::vector<float> samples(size_t(duration * Rate));

    Oscillate(layer, note, shift, random, samples);
    // Comes before the envelope, so that the distortion does not thin out as the note fades, and
    // before the filters, so that they can soften the harmonics it adds.
    if (instrument.drive > 0)
        for (float& sample : samples) sample = std::tanh(sample * (1 + instrument.drive));
    for (const SoundFilter& filter : instrument.filters) ApplyFilter(filter, samples, note.length, shift);

    float level = Envelope(instrument, 0, note.length), rise = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Straight lines between envelope values 16 samples apart avoid steps that would crackle.
        // Measuring from `level` itself keeps rounding errors from piling up.
        if (i % Block == 0) rise = (Envelope(instrument, float(i + Block) / Rate, note.length) - level) / Block;
        samples[i] *= level;
        level += rise;
    }
    return samples;
}

} // namespace mt
