#pragma once
// The descriptions' note language. A note name is a letter A to G, an optional # or b and an
// octave 0 to 9 ("C5", "F#3", "Bb4"; A4 is 440 Hz). A sequence is space-separated steps
// "<notes>:<beats>[@<velocity>]", where <notes> is a note, a chord of notes joined by "+", or
// "r" for a rest: "C5:1 E5+G5:0.5@0.7 r:0.5".
#include <optional>
#include <string>
#include <vector>

namespace synth {

// The frequency in Hz, or nothing when `name` is not a note name.
std::optional<double> NoteFrequency(const std::string& name);

struct NoteEvent {
    double beat = 0;   // when it starts, from the start of its sequence
    double beats = 0;  // how long it is held
    std::vector<double> frequencies;  // one per note of the chord
    double velocity = 1;
};

struct Sequence {
    std::vector<NoteEvent> notes;
    double beats = 0;  // the whole length, rests included

    // Appends `other` after this sequence's end, `semitones` higher.
    void Append(const Sequence& other, int semitones = 0);
};

// Throws SynthError naming the step that is wrong and why.
Sequence ParseSequence(const std::string& text);

}  // namespace synth
