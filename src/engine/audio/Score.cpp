/*
 * Turns written notes into timed ones. `Read` splits the lines into steps, and `AddStep` appends
 * each step's notes at the score's present end, then moves that end on. The length in beats
 * carries over from step to step, across lines too, until a step gives another.
 */
#include "engine/audio/Score.h"

#include <charconv>
#include <span>

#include "engine/base/Json.h"
#include "engine/base/Text.h"

namespace mt {
namespace {

/// "A4" is 1, "F#3" and "Bb2" less.
std::optional<float> PitchOf(std::string_view name) {
    // The position in this string is the number of semitones above C, with dots for the black
    // keys: A is at 9.
    constexpr std::string_view scale = "C.D.EF.G.A.B";
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    if (name.back() < '0' || name.back() > '8') return std::nullopt;
    int semitone = int(scale.find(name[0])) + 12 * (name.back() - '0');
    if (name.size() == 3) {
        if (name[1] != '#' && name[1] != 'b') return std::nullopt;
        semitone += name[1] == '#' ? 1 : -1;
    }
    // A4 is 9 + 12 * 4 = 57, so 1; A3 is 45, so 0.5.
    return std::exp2(float(semitone - 57) / 12);
}

bool AddStep(Score& score, std::string_view step, float beat, float& beats) {
    float gain = 1;
    // The accent is taken off first, so it has to follow the length, as in "A4:2!".
    if (step.ends_with('!') || step.ends_with('?')) {
        gain = step.ends_with('!') ? 1.4f : 0.55f;
        step.remove_suffix(1);
    }
    if (const size_t colon = step.find(':'); colon != step.npos) {
        const char* end = step.data() + step.size();
        const auto [rest, error] = std::from_chars(step.data() + colon + 1, end, beats);
        // Written as a negation so that it also refuses NaN, which `from_chars` can parse.
        if (error != std::errc() || rest != end || !(beats > 0 && beats < 1000)) return false;
        step = step.substr(0, colon);
    }
    if (step != "-") {
        for (const std::string_view name : Split(step, '+')) {
            const auto pitch = PitchOf(name);
            if (!pitch) return false;
            // The notes of a chord share one start, because the end moves only after the loop.
            score.notes.push_back({score.length, beats * beat, *pitch, gain});
        }
    }
    score.length += beats * beat;
    return true;
}

} // namespace

Score Score::Read(const Json& json, float beat) {
    Score score;
    float beats = 1;
    for (const Json& line : json.IsArray() ? std::span(json.Items()) : std::span(&json, 1))
        for (const std::string_view step : Split(line.AsText(), ' '))
            if (!step.empty() && step != "|" && !AddStep(score, step, beat, beats))
                line.Fail(fmt::format("\"{}\" is no note, chord or rest", step));
    return score;
}

} // namespace mt
