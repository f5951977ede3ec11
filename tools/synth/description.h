#pragma once
// A sound description: the JSON file in content/audio that says how one clip sounds. Effects
// and music share the format; music loops and is a whole number of bars.
//
//   {"kind": "effect" | "music", "length": seconds, "tempo": bpm (120), "beatsPerBar": 4,
//    "channels": 1 | 2 (1), "seed": noise seed (1),
//    "loudness": dB against the level of its kind (0; a button click sits below the effects),
//    "instruments": {name: instrument}, "patterns": {name: note sequence},
//    "voices": [{"instrument": name or instrument, "gain": 1, "pan": -1..1 (0),
//                "echo": {"time": s, "feedback": 0..0.9, "mix": 0..1},
//                "notes": note sequence, or "play": ["pattern", "pattern+5", "pattern-2"]}]}
//
// An instrument: {"wave": "sine" | "triangle" | "square" | "saw" | "noise",
//   "pulseWidth": 0.5, "detune": cents between two oscillators (0),
//   "envelope": {"attack", "decay", "sustain" (level), "release"},
//   "filter": {"type": "lowpass" | "bandpass" | "highpass", "cutoff": Hz, "resonance": 0..0.95,
//              "peak": Hz the cutoff starts at, falling to "cutoff" with "decay" s},
//   "slide": {"from": semitones, "to": semitones, "time": s},
//   "vibrato": {"rate": Hz, "depth": semitones, "delay": s},
//   "fm": {"ratio": modulator / carrier, "index": depth, "decay": s}}  (fm: sine only)
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "note_sequence.h"

namespace synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterType { LowPass, BandPass, HighPass };
enum class ClipKind { Effect, Music };

struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
};

struct Filter {
    bool on = false;
    FilterType type = FilterType::LowPass;
    double cutoff = 20000;
    double resonance = 0;
    double peak = 0;  // 0: the cutoff stays put
    double decay = 0.1;
};

struct PitchSlide {
    double from = 0;  // semitones from the note at its start...
    double to = 0;    // ...gliding to this offset...
    double time = 0;  // ...over this many seconds
};

struct Vibrato {
    double rate = 0;   // Hz
    double depth = 0;  // semitones
    double delay = 0;  // seconds before it starts
};

struct FrequencyModulation {
    double ratio = 1;  // modulator frequency over the note's
    double index = 0;  // 0: off
    double decay = 0;  // seconds for the index to fall by e; 0: it stays
};

struct Instrument {
    Wave wave = Wave::Sine;
    double pulseWidth = 0.5;
    double detune = 0;
    Envelope envelope;
    Filter filter;
    PitchSlide slide;
    Vibrato vibrato;
    FrequencyModulation fm;
};

struct Echo {
    double time = 0.25;
    double feedback = 0;
    double mix = 0;  // 0: off
};

struct Voice {
    Instrument instrument;
    double gain = 1;
    double pan = 0;
    Echo echo;
    Sequence sequence;
};

struct ClipDescription {
    std::string name;
    ClipKind kind = ClipKind::Effect;
    double length = 0;  // seconds
    double tempo = 120;
    int beatsPerBar = 4;
    int channels = 1;
    uint32_t seed = 1;
    double loudness = 0;  // dB against kEffectLoudnessDb or kMusicLoudnessDb
    std::vector<Voice> voices;

    // Effects are made at 44100 Hz, music at 22050 Hz.
    int SampleRate() const { return kind == ClipKind::Music ? 22050 : 44100; }
    size_t Frames() const;
    double SecondsPerBeat() const { return 60.0 / tempo; }
};

// Throws SynthError starting with the path of the field that is wrong, e.g.
// "voices[1].instrument.wave: unknown wave \"sawtooth\" ...".
ClipDescription ParseDescription(const std::string& name, const nlohmann::json& root);

// Reads the file; the clip is named after it. Errors start with the file's path.
ClipDescription LoadDescription(const std::string& path);

}  // namespace synth
