#include "clip_renderer.h"

#include <cmath>
#include <numbers>

#include "mastering.h"
#include "note_renderer.h"

namespace synth {
namespace {

// A different noise seed for every note of every voice, from the clip's seed.
uint32_t NoteSeed(uint32_t clipSeed, size_t voice, size_t note, size_t chordNote) {
    uint32_t h = clipSeed * 0x9E3779B1u ^ static_cast<uint32_t>(voice << 24) ^
                 static_cast<uint32_t>(note << 4) ^ static_cast<uint32_t>(chordNote);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    return h ^ (h >> 16);
}

std::vector<double> RenderVoice(const ClipDescription& clip, size_t index) {
    const Voice& voice = clip.voices[index];
    const int rate = clip.SampleRate();
    const size_t frames = clip.Frames();
    const bool loop = clip.kind == ClipKind::Music;
    std::vector<double> out(frames);
    for (size_t n = 0; n < voice.sequence.notes.size(); ++n) {
        const NoteEvent& note = voice.sequence.notes[n];
        const auto start =
            static_cast<size_t>(std::llround(note.beat * clip.SecondsPerBeat() * rate));
        const double held = note.beats * clip.SecondsPerBeat();
        for (size_t c = 0; c < note.frequencies.size(); ++c) {
            const std::vector<float> samples =
                RenderNote(voice.instrument, note.frequencies[c], held, note.velocity, rate,
                           NoteSeed(clip.seed, index, n, c));
            for (size_t i = 0; i < samples.size(); ++i) {
                const size_t at = start + i;
                if (at >= frames && !loop) break;
                out[at % frames] += samples[i];
            }
        }
    }
    AddEcho(out, voice.echo, rate, loop);
    return out;
}

}  // namespace

RenderedClip RenderClip(const ClipDescription& clip) {
    const size_t frames = clip.Frames();
    const bool loop = clip.kind == ClipKind::Music;
    RenderedClip rendered{{}, clip.channels, clip.SampleRate()};
    // Equal-power panning; a mono clip sums both sides back so a centred voice keeps its level.
    std::vector<std::vector<double>> sides(2, std::vector<double>(frames));
    for (size_t v = 0; v < clip.voices.size(); ++v) {
        const std::vector<double> voice = RenderVoice(clip, v);
        const double angle = (clip.voices[v].pan + 1) * std::numbers::pi / 4;
        const double gains[2] = {clip.voices[v].gain * std::cos(angle),
                                 clip.voices[v].gain * std::sin(angle)};
        for (size_t s = 0; s < 2; ++s) {
            for (size_t i = 0; i < frames; ++i) sides[s][i] += gains[s] * voice[i];
        }
    }
    if (clip.channels == 1) {
        for (size_t i = 0; i < frames; ++i) {
            sides[0][i] = (sides[0][i] + sides[1][i]) / std::numbers::sqrt2;
        }
        sides.resize(1);
    }
    rendered.samples.resize(frames * sides.size());
    for (size_t c = 0; c < sides.size(); ++c) {
        RemoveDc(sides[c], rendered.rate, loop);
        if (!loop) FadeOutEnd(sides[c], rendered.rate);
        for (size_t i = 0; i < frames; ++i) {
            rendered.samples[i * sides.size() + c] = static_cast<float>(sides[c][i]);
        }
    }
    Normalise(rendered.samples, rendered.channels, rendered.rate, loop,
              (loop ? kMusicLoudnessDb : kEffectLoudnessDb) + clip.loudness, kPeakCeilingDb);
    return rendered;
}

}  // namespace synth
