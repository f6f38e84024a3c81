/*
 * Small JSON recipes are synthesized to 16-bit samples and measured by loudness and by strongest
 * frequency, so the tests hold whatever the exact samples are. A recipe goes through Recipe and
 * Synthesize, then Stretch cuts out a span of time for Level or Strongest to judge. The last tests
 * check that a wrong recipe is reported with its line, and that the game's own sounds and
 * playlists load.
 */
#include "engine/audio/PlaylistPlayer.h"
#include "engine/audio/Synthesizer.h"
#include "engine/base/Resources.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::HasSubstr;

// The text is parsed under the name Test.json, which the error messages are later searched for.
SoundRecipe Recipe(std::string_view text) { return Parse<SoundRecipe>(Json::Parse(text, "Test.json")); }

// Bounds are in seconds and count samples of one channel: at a rate R, 0.5 to 1 gives R / 2
// samples from R / 2 on. The span points into the wave, so the wave must outlive it.
std::span<const int16_t> Stretch(const Waveform& wave, float from, float to) {
    return std::span(wave.samples)
        .subspan(size_t(from * Waveform::SampleRate), size_t((to - from) * Waveform::SampleRate));
}

// The root of the mean square, as a share of full scale: a constant 16384 gives 0.5. The samples
// must not be empty, as the sum is divided by their number.
float Level(std::span<const int16_t> samples) {
    double energy = 0;
    for (const double sample : samples) energy += sample * sample;
    return float(std::sqrt(energy / double(samples.size())) / 32768);
}

/// The strongest frequency between two bounds, to half a hertz.
float Strongest(std::span<const int16_t> samples, int low, int high) {
    // Starting at zero strength means that pure silence yields a frequency of 0, which no caller's
    // range accepts.
    float best = 0, bestStrength = 0;
    // Counting in whole halves keeps the steps exact: 400 to 500 runs from 800 to 1000 and tries
    // 201 frequencies.
    for (int halves = 2 * low; halves <= 2 * high; ++halves) {
        const float frequency = float(halves) / 2;
        const double step = 2 * std::numbers::pi * frequency / Waveform::SampleRate;
        const double coefficient = 2 * std::cos(step);
        double last = 0, before = 0;
        // This is the Goertzel recurrence. The new value is worked out from the old pair before
        // the exchange stores it, and the exchange hands back the old last to become before.
        for (const int16_t sample : samples) before = std::exchange(last, sample + coefficient * last - before);
        // The squared magnitude is enough, since strengths are only compared with each other.
        const auto strength = float(last * last + before * before - coefficient * last * before);
        if (strength <= bestStrength) continue;
        bestStrength = strength;
        best = frequency;
    }
    return best;
}

TEST(Synthesizer, NotesComeInTimeAndInTune) {
    for (const char* wave : {"Sine", "Triangle", "Saw", "Square", "Pluck"}) {
        // At 120 beats a minute a beat lasts 0.5 s: A4 fills 0 to 0.5, the half-beat rest runs to
        // 0.75, and F#5 (about 740 Hz) follows. The silence is measured from 0.55, which leaves
        // the first note 50 ms to end.
        const Waveform tune = Synthesize(
            Recipe(fmt::format(R"({{"tempo": 120, "layers": [{{"wave": "{}", "notes": "A4 -:0.5 | F#5"}}]}})", wave)),
            0);
        EXPECT_NEAR(Strongest(Stretch(tune, 0, 0.5f), 400, 500), 440, 1) << wave;
        EXPECT_EQ(Level(Stretch(tune, 0.55f, 0.74f)), 0) << wave;
        EXPECT_NEAR(Strongest(Stretch(tune, 0.75f, 1), 700, 800), 740, 1) << wave;
    }
}

TEST(Synthesizer, AResonantFilterPicksItsToneOutOfNoise) {
    const SoundRecipe whistle = Recipe(
        R"({"layers": [{"wave": "PinkNoise", "length": 0.3, "filters": [{"bandPass": 900, "resonance": 50}]}]})");
    const Waveform first = Synthesize(whistle, 0);
    EXPECT_NEAR(Strongest(first.samples, 500, 1300), 900, 20);
    // The second argument seeds the noise: the same seed must repeat it sample for sample, another
    // must not.
    EXPECT_EQ(Synthesize(whistle, 0).samples, first.samples);
    EXPECT_NE(Synthesize(whistle, 1).samples, first.samples);
}

TEST(Synthesizer, DecayAndReverbDieAwayAsTold) {
    const Waveform dry = Synthesize(Recipe(R"({"layers": [{"decay": 0.9}]})"), 0);
    // A decay of 0.9 s is the time to fall by 60 dB, so two stretches 0.3 s apart differ by 20 dB,
    // a tenth in level.
    EXPECT_NEAR(Level(Stretch(dry, 0.4f, 0.5f)) / Level(Stretch(dry, 0.1f, 0.2f)), 0.1f, 0.01f);
    const Waveform wet = Synthesize(Recipe(R"({"reverb": {"time": 1.5}, "layers": [{"decay": 0.05}]})"), 0);
    // The dry sound is gone long before 0.2 s, so only the reverb is measured: 0.5 s of its 1.5 s
    // is again 20 dB.
    EXPECT_NEAR(Level(Stretch(wet, 0.7f, 1)) / Level(Stretch(wet, 0.2f, 0.5f)), 0.1f, 0.05f);
}

TEST(Synthesizer, ALoopHasNoSeam) {
    const Waveform wind = Synthesize(
        Recipe(R"({"loop": 1, "layers": [{"wave": "WhiteNoise", "length": 1, "attack": 0.2, "release": 0.2}]})"), 0);
    // The loop must be exactly one second long, with no tail after it, or it would not repeat in
    // time.
    ASSERT_EQ(wind.samples.size(), size_t{Waveform::SampleRate});
    // The starts lie where the attack and release of 0.2 s would show as dips if the ends were not
    // blended. The last stretch ends at 0.99, inside the loop.
    for (const float start : {0.0f, 0.08f, 0.15f, 0.94f})
        EXPECT_NEAR(Level(Stretch(wind, start, start + 0.05f)) / Level(wind.samples), 1, 0.1f) << start;
}

TEST(Synthesizer, ALongSoundRunsOnEvenlyAcrossTheBlocksThatItIsMadeIn) {
    // Nine seconds of a held tone in two channels: over two million samples, a few blocks of them.
    const Waveform held = Synthesize(Recipe(R"({"stereo": true, "layers": [{"wave": "Sine", "length": 9}]})"), 0);
    ASSERT_EQ(held.channels, 2);
    ASSERT_GE(held.samples.size(), size_t{2 * 9 * Waveform::SampleRate});
    // The samples of both channels lie side by side, so a stretch of time is twice as long in samples.
    const auto during = [&](float from, float to) { return Level(Stretch(held, 2 * from, 2 * to)); };
    const float steady = during(2, 2.5f);
    ASSERT_GT(steady, 0.1f);
    // Each stretch of 50 ms may differ by 2% from the steady level, so a gap or a doubled piece
    // where two blocks meet would show.
    for (const float start : {1.0f, 4.05f, 8.1f, 8.15f, 8.2f, 8.4f})
        EXPECT_NEAR(during(start, start + 0.05f) / steady, 1, 0.02f) << start;
}

TEST(Synthesizer, ABadRecipeNamesItsPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"notes": "C4 H4"})", "\"H4\" is no note"},
        {R"({"notes": "C4:0"})", "\"C4:0\" is no note"},
        {R"({"wave": "Sine"})", "needs a length"},
        {R"({"decay": 1, "frequency": [100, 0]})", "above 0"},
        {R"({"decay": 1, "filters": [{"lowPass": 1, "highPass": 2}]})", "a filter is one of"},
        {R"({"decay": 1, "instrument": "Kazoo"})", "no such instrument"},
        {R"({"decay": 1, "atack": 1})", "atack"},
    };
    for (const auto& [layer, problem] : cases) {
        const std::string recipe = fmt::format("{{\"layers\": [\n{}]}}", layer);
        EXPECT_THAT(ErrorOf([&] { Recipe(recipe); }), testing::AllOf(HasSubstr("Test.json:2"), HasSubstr(problem)));
    }
}

TEST(Synthesizer, EverySoundOfTheGameCanBeHeard) {
    // Listed paths start with their folder while Load wants the name below it, so everything up to
    // the first slash is cut off.
    for (const std::string& path : Resources::List("Sounds"))
        EXPECT_GT(Level(Synthesize(*SoundRecipe::Load(path.substr(path.find('/') + 1)), 0).samples), 0.02f) << path;
    // Playlists are only parsed: a bad one throws, and that fails the test.
    for (const std::string& path : Resources::List("Playlists")) Parse<Playlist>(Resources::LoadJson(path));
}

} // namespace
} // namespace mt::test
