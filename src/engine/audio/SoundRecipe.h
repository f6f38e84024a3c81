#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

// What a file in assets/Sounds holds; docs/content.md explains each field. Times are in seconds.

namespace mt {

class Fields;
class Json;

/// A value that glides through evenly spaced points over the length of a note.
struct Sweep {
    std::vector<float> points;

    float At(float progress) const;
    /// Glides by equal ratios, as the ear hears pitch. The points must be positive.
    float RatioAt(float progress) const;
    bool IsPositive() const;
};
/// A number or a list of numbers.
void Read(const Json& json, Sweep& sweep);

enum class Wave { Sine, Triangle, Saw, Square, Pluck, WhiteNoise, PinkNoise, BrownNoise };

struct SoundFilter {
    enum class Kind { LowPass, HighPass, BandPass };

    Kind kind = Kind::LowPass;
    Sweep frequency;
    float resonance = 0.7f;

    void Declare(Fields& fields);
};

/// One of the oscillators that a note sounds at once: a bell's or a drum's modes, or detuned strings.
struct Overtone {
    float ratio = 1;
    float gain = 1;
    float decay = 0;
};
/// [ratio, gain] or [ratio, gain, decay].
void Read(const Json& json, Overtone& overtone);

struct Wobble {
    float rate = 0;
    float depth = 0;

    void Declare(Fields& fields);
};

/// How one note sounds.
struct Instrument {
    Wave wave = Wave::Sine;
    std::vector<Overtone> overtones{{}};
    /// Multiplies the note's frequency.
    Sweep bend{{1}};
    float attack = 0.002f;
    /// The time in which the note dies away by 60 dB; 0 holds it.
    float decay = 0;
    /// The fade after the note's end.
    float release = 0.02f;
    Sweep swell{{1}};
    /// Its depth is in semitones.
    Wobble vibrato;
    Wobble tremolo;
    /// How unsteady the pitch is, in semitones: the rasp of a throat.
    float roughness = 0;
    float drive = 0;
    std::vector<SoundFilter> filters;

    void Declare(Fields& fields);
};

struct Note {
    float start = 0;
    float length = 0;
    /// Multiplies the layer's frequency.
    float pitch = 1;
    float gain = 1;
};

/// An instrument and what it plays.
struct SoundLayer {
    /// How far each note may stray at random.
    struct Variety {
        /// In semitones.
        float pitch = 0;
        float gain = 0;
        float time = 0;
        float pan = 0;

        void Declare(Fields& fields);
    };

    Instrument instrument;
    Sweep frequency{{440}};
    float gain = 1;
    float pan = 0;
    Variety vary;
    std::vector<Note> notes;
};

/// A sound group: how its variations are made, and how they are played.
struct SoundRecipe {
    struct Echo {
        float time = 0;
        float feedback = 0.3f;
        float mix = 0.3f;

        void Declare(Fields& fields);
    };
    struct Reverb {
        float time = 0;
        float mix = 0.2f;

        void Declare(Fields& fields);
    };

    /// The shared recipe of the resource "Sounds/" + name. Throws `ContentError`.
    static std::shared_ptr<const SoundRecipe> Load(std::string_view name);

    std::string name;
    std::vector<SoundLayer> layers;
    Echo echo;
    Reverb reverb;
    /// With all that rings on. What rings past the end of a loop sounds at its start.
    float length = 0;
    bool loop = false;
    bool stereo = false;

    int variations = 1;
    float volume = 1;
    /// Each playing is up to this many semitones higher or lower.
    float detune = 0;
    /// At full volume within x metres, and silent beyond y.
    Vec2 range{3, 40};
    /// One more playing than this cuts the oldest short.
    int voices = 4;

    void Declare(Fields& fields);
};

using SoundPtr = std::shared_ptr<const SoundRecipe>;

/// By the group's name.
void Read(const Json& json, SoundPtr& sound);

} // namespace mt
