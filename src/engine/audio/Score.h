#pragma once

#include "engine/audio/SoundRecipe.h"

namespace mt {

/// Written music: "C4 E4:0.5 G4 | -:2 C4+E4+G4!". A step is a note, a chord joined by "+", or the rest "-". ":" gives
/// its length in beats, which later steps keep; "!" plays it louder and "?" softer; "|" is only for the eye.
struct Score {
    /// Their pitch is relative to A4.
    std::vector<Note> notes;
    float length = 0;

    /// From a text, or a list of texts that follow each other. `beat` is in seconds.
    static Score Read(const Json& json, float beat);
};

} // namespace mt
