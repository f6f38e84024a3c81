/*
 * Turns the JSON of a sound into a checked recipe whose layers hold plain lists of timed notes.
 * SoundRecipe::Declare leads: it reads the tempo and hands each layer to ReadLayer, which flattens
 * a score or a single note, with its repetitions, into start times from the beginning of the
 * sound. Echo and reverb follow, and only then can NaturalLength measure the whole, since it
 * counts the notes and their tails.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/audio/Score.h"
#include "engine/base/Fields.h"
#include "engine/base/Resources.h"

namespace mt {
namespace {

constexpr float LongestSound = 300;

/// An optional number that must lie within bounds.
template <class T>
void Within(Fields& fields, std::string_view name, T& value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if (fields.Optional(name, value))
        fields.Check(value >= min && value <= max, name, fmt::format("must be from {} to {}", min, max));
}

template <class Blend>
float Glide(const std::vector<float>& points, float progress, Blend blend) {
    // Needs at least one point. With three points, progress 0.75 gives place 1.5, so points 1 and
    // 2 are blended half and half; progress 1 gives index 2, which has no successor, and takes the
    // last point.
    const float place = Clamp01(progress) * float(points.size() - 1);
    const auto index = size_t(place);
    return index + 1 < points.size() ? blend(points[index], points[index + 1], place - float(index)) : points.back();
}

// With `every` at 0, each round starts where the phrase before it ends. A count of 3 with a fade
// of 0.5 plays at gains 1, 0.5 and 0.25.
struct Repetition {
    int count = 1;
    float every = 0;
    /// The gain of each round against the one before.
    float fade = 1;

    void Declare(Fields& fields) {
        Within(fields, "count", count, 1, 2000);
        Within(fields, "every", every, 0, LongestSound);
        Within(fields, "fade", fade, 0, 1);
    }
};

/// What the layer plays once, from time 0.
Score ReadPhrase(Fields& fields, SoundLayer& layer, float beat) {
    float length = 0;
    Within(fields, "length", length, 0.0001f, LongestSound);
    Json notes;
    if (fields.Optional(MT_FIELD(notes))) {
        Score score = Score::Read(notes, beat);
        // A given length replaces that of each note but leaves the starts alone, so notes may
        // overlap or leave gaps.
        if (length > 0)
            for (Note& note : score.notes) note.length = length;
        // Returns before `frequency` is read: a score's pitches are relative to A4, which the
        // layer's default of 440 supplies.
        return score;
    }
    fields.Optional(MT_FIELD(layer.frequency));
    fields.Check(layer.frequency.IsPositive(), "frequency", "must be above 0");
    // Works because ReadLayer has read the instrument by now. An attack of 0.002 and a decay of
    // 0.5 make a length of 0.502.
    if (length == 0 && layer.instrument.decay > 0) length = layer.instrument.attack + layer.instrument.decay;
    fields.Check(length > 0, "length", "a layer needs a length, a decay or notes");
    return {{{.length = length}}, length};
}

SoundLayer ReadLayer(const Json& json, float beat) {
    SoundLayer layer;
    Fields fields(json);
    if (std::string name; fields.Optional("instrument", name)) {
        fields.Check(Resources::Exists("Instruments/" + name), "instrument", "there is no such instrument");
        Read(Resources::LoadJson("Instruments/" + name), layer.instrument);
    }
    // Reads the instrument's fields again from the layer itself, after the named instrument, so
    // that the layer's own values win.
    layer.instrument.Declare(fields);
    Within(fields, "gain", layer.gain, 0, 100);
    Within(fields, "pan", layer.pan, -1, 1);
    fields.Optional(MT_FIELD(layer.vary));
    float start = 0;
    Within(fields, "start", start, 0, LongestSound);
    const Score phrase = ReadPhrase(fields, layer, beat);
    Repetition repeat;
    fields.Optional(MT_FIELD(repeat));
    fields.RejectUnread();

    float gain = 1;
    for (int round = 0; round < repeat.count; ++round) {
        for (const Note& note : phrase.notes)
            layer.notes.push_back({start + note.start, note.length, note.pitch, note.gain * gain});
        start += repeat.every > 0 ? repeat.every : phrase.length;
        gain *= repeat.fade;
    }
    return layer;
}

float NaturalLength(const SoundRecipe& recipe) {
    float end = 0;
    // Counts the latest start that `vary` allows, so that a note which strays still ends within
    // the sound.
    for (const SoundLayer& layer : recipe.layers)
        for (const Note& note : layer.notes)
            end = std::max(end, note.start + layer.vary.time + note.length + layer.instrument.release);
    // Counts the repeats until they sink to 1% of the first: a feedback of 0.3 gives 1 + 3.8, so
    // 4.8 echo times. The floor of 1e-4 keeps the logarithm finite when the feedback is 0.
    const float audibleEchoes = 1 + std::log(0.01f) / std::log(std::max(recipe.echo.feedback, 1e-4f));
    return end + std::max(recipe.echo.time * audibleEchoes, recipe.reverb.time * 0.8f);
}

} // namespace

float Sweep::At(float progress) const { return Glide(points, progress, LerpUnclamped<float>); }

float Sweep::RatioAt(float progress) const {
    // Halfway from 100 to 400 is 200, not 250. A point of 0 would end in a division by zero, hence
    // the IsPositive checks on frequencies and bend.
    return Glide(points, progress, [](float from, float to, float t) { return from * std::pow(to / from, t); });
}

bool Sweep::IsPositive() const {
    return std::ranges::all_of(points, [](float point) { return point > 0; });
}

void Read(const Json& json, Sweep& sweep) {
    sweep.points = json.IsArray() ? Parse<std::vector<float>>(json) : std::vector{Parse<float>(json)};
    if (sweep.points.empty()) json.Fail("expected at least one number");
    // 0 is let through because a swell may fall silent; the owners of sweeps that glide by ratio
    // check them with IsPositive.
    for (const float point : sweep.points)
        if (point < 0 || point > 20'000) json.Fail("must be from 0 to 20000");
}

void Read(const Json& json, Overtone& overtone) {
    const std::vector<float> numbers = Parse<Sweep>(json).points;
    if (numbers.size() < 2 || numbers.size() > 3 || numbers[0] <= 0)
        json.Fail("expected [ratio, gain] or [ratio, gain, decay]");
    overtone = {numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : 0};
}

void SoundFilter::Declare(Fields& fields) {
    int kinds = 0;
    // All three names are tried, without stopping at the first, so that two kinds in one filter
    // are counted and refused.
    for (const auto& [name, named] :
         {std::pair{"lowPass", Kind::LowPass}, {"highPass", Kind::HighPass}, {"bandPass", Kind::BandPass}}) {
        if (!fields.Optional(name, frequency)) continue;
        fields.Check(frequency.IsPositive(), name, "must be above 0");
        kind = named;
        ++kinds;
    }
    fields.Check(kinds == 1, "lowPass", "a filter is one of lowPass, highPass and bandPass");
    Within(fields, "resonance", resonance, 0.1f, 100);
}

void Wobble::Declare(Fields& fields) {
    Within(fields, "rate", rate, 0, 500);
    Within(fields, "depth", depth, 0, 24);
}

void Instrument::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(wave));
    fields.Optional(MT_FIELD(overtones));
    fields.Optional(MT_FIELD(bend));
    fields.Check(bend.IsPositive(), "bend", "must be above 0");
    Within(fields, "attack", attack, 0, LongestSound);
    Within(fields, "decay", decay, 0, LongestSound);
    Within(fields, "release", release, 0, LongestSound);
    fields.Optional(MT_FIELD(swell));
    fields.Optional(MT_FIELD(vibrato));
    fields.Optional(MT_FIELD(tremolo));
    Within(fields, "roughness", roughness, 0, 24);
    Within(fields, "drive", drive, 0, 100);
    fields.Optional(MT_FIELD(filters));
}

void SoundLayer::Variety::Declare(Fields& fields) {
    Within(fields, "pitch", pitch, 0, 36);
    Within(fields, "gain", gain, 0, 1);
    Within(fields, "time", time, 0, LongestSound);
    Within(fields, "pan", pan, 0, 1);
}

void SoundRecipe::Echo::Declare(Fields& fields) {
    Within(fields, "time", time, 0.001f, 5);
    // Stays below 1, so that each repeat is weaker than the last and the tail dies away.
    Within(fields, "feedback", feedback, 0, 0.9f);
    Within(fields, "mix", mix, 0, 1);
}

void SoundRecipe::Reverb::Declare(Fields& fields) {
    Within(fields, "time", time, 0.05f, 10);
    Within(fields, "mix", mix, 0, 1);
}

void SoundRecipe::Declare(Fields& fields) {
    float tempo = 60;
    Within(fields, "tempo", tempo, 10, 2000);
    std::vector<Json> layerTexts;
    fields.Required("layers", layerTexts);
    fields.Check(!layerTexts.empty(), "layers", "a sound needs a layer");
    for (const Json& layer : layerTexts) layers.push_back(ReadLayer(layer, 60 / tempo));
    fields.Optional(MT_FIELD(echo));
    fields.Optional(MT_FIELD(reverb));
    fields.Optional(MT_FIELD(stereo));

    // `length` is still 0 unless a loop is given, and the lower bound keeps a given one above 0,
    // so it also tells whether the sound loops.
    Within(fields, "loop", length, 0.01f, LongestSound);
    loop = length > 0;
    // Measured for a loop too: its notes must pass the same limit, though the length it was given
    // then stands.
    const float naturalLength = NaturalLength(*this);
    fields.Check(naturalLength > 0 && naturalLength <= LongestSound, "layers", "must sound, for five minutes at most");
    if (!loop) length = naturalLength;

    Within(fields, "variations", variations, 1, 16);
    Within(fields, "volume", volume, 0, 1);
    Within(fields, "detune", detune, 0, 12);
    Within(fields, "voices", voices, 1, 32);
    fields.Optional(MT_FIELD(range));
    fields.Check(range.x > 0 && range.y > range.x, "range", "expected [near, far] with 0 < near < far");
}

SoundPtr SoundRecipe::Load(std::string_view name) {
    return Resources::Shared<const SoundRecipe>(fmt::format("Sounds/{}", name), [name](std::string_view path) {
        auto recipe = Parse<SoundRecipe>(Resources::ParseJson(path));
        recipe.name = name;
        return recipe;
    });
}

void Read(const Json& json, SoundPtr& sound) {
    if (!Resources::Exists("Sounds/" + json.AsText())) json.Fail(fmt::format("there is no sound {}", json.AsText()));
    sound = SoundRecipe::Load(json.AsText());
}

} // namespace mt
